# STANDIN.COM: a stand-in program for checking RUN.COM itself. It clears the
# screen, writes "TAIL[" its command tail "]" through the BIOS teletype, then CR
# LF, writes "stand-in" and CR LF to standard output through DOS, and ends with
# the first digit of its tail as its return code (1 when the tail holds none).

  .code16
  .text
  .globl _start
_start:
  cld
  mov $0x0600, %ax
  mov $0x07, %bh
  xor %cx, %cx
  mov $0x184f, %dx
  int $0x10
  mov $0x02, %ah
  xor %bh, %bh
  xor %dx, %dx
  int $0x10

  mov $opening, %si
  call teletype_text
  mov $0x81, %si
  mov $1, %bl
1:
  lodsb
  cmp $0x0d, %al
  je 3f
  push %ax
  call teletype
  pop %ax
  cmp $'0', %al
  jb 1b
  cmp $'9', %al
  ja 1b
  cmp $1, %bl
  jne 1b
  sub $'0', %al
  mov %al, %bl
  or $0x80, %bl
  jmp 1b
3:
  and $0x7f, %bl
  push %bx
  mov $closing, %si
  call teletype_text

  mov $1, %bx
  mov $stdout_text, %dx
  mov $stdout_end - stdout_text, %cx
  mov $0x40, %ah
  int $0x21
  pop %bx
  mov %bl, %al
  mov $0x4c, %ah
  int $0x21

teletype_text:
  lodsb
  test %al, %al
  jz 1f
  call teletype
  jmp teletype_text
1:
  ret

teletype:
  push %bx
  mov $0x0e, %ah
  xor %bh, %bh
  int $0x10
  pop %bx
  ret

opening: .asciz "TAIL["
closing: .asciz "]\r\n"
stdout_text: .ascii "stand-in\r\n"
stdout_end:
