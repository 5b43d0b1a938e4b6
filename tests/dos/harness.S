# RUN.COM, the DOS side of the DOS tests: runs one program and records what it
# left on the screen, since a program that writes the console through the BIOS
# (int 10h) cannot be redirected.
#
#   RUN.COM [/50] [/FffnmEE] PROGRAM [TAIL]
#
# PROGRAM is a path with its extension (DOS EXEC searches nothing); the rest of
# the line, from the blank after PROGRAM, is the program's command tail. Before
# the run the screen is 80x25 text (80x50 with /50), every cell a grey "~", the
# cursor at row 0, column 0: a program that clears the screen wipes the pattern,
# one that does not touch the screen leaves it.
#
# /F injects a DOS failure that DOSBox cannot make: RUN.COM stays resident in
# int 21h while the program runs, and the n-th (1 to F, in hex) call of DOS
# function ff (hex) meets, as m says:
#   E  failure: carry set, AX = EE (a DOS error number, in hex), and function 59h
#      answers EE until the next other call
#   S  a short write: half of CX is passed on, and DOS's count comes back
#   B  Ctrl-C: int 23h, as DOS calls it, then the call if the handler returns
#   C  a critical error where DOS allows no failing: int 24h with AH = 11h (a
#      write, retry allowed), AL = 2 (drive C:), DI = EE - 19; retry or ignore pass
#      the call on, abort terminates through int 23h
#   R  the same with failing allowed (AH = 19h): fail is carry, AX = 83, and 59h
#      answers EE
#
# After the run RESULT.TXT in the current directory holds, each line ending in
# CR LF:
#
#   level CODE TYPE     the return code and termination type (int 21h AH=4Dh),
#                       or "exec ERROR" when DOS could not start the program
#   date YEAR MONTH DAY the DOS date before the run
#   cursor ROW COLUMN   the cursor of the active page after the run
#   25 (or 50) lines    the active page's characters, trailing blanks and NULs
#                       dropped
#
# Built by as --32 and ld -m elf_i386 -Ttext 0x100 --oformat binary.

  .code16
  .text
  .globl _start
_start:
  cld
  mov $stack_top, %sp
  # A .COM program owns all memory: keep this image and its stack only, so that
  # EXEC finds room for the child (ES is the PSP's segment at the start).
  mov $stack_top, %bx
  add $15, %bx
  shr $4, %bx
  mov $0x4a, %ah
  int $0x21

  # The command tail at PSP:81h ends in CR: skip blanks, take the options, then
  # the program's path up to the next blank, and pass on the rest with its
  # leading blank.
  mov $0x81, %si
1:
  lodsb
  cmp $' ', %al
  je 1b
  cmp $'\t', %al
  je 1b
  cmp $'/', %al
  jne 13f
  lodsb
  cmp $'F', %al
  je 14f
  movb $1, rows50
  inc %si
  jmp 1b
14:
  call hex_byte
  mov %al, fault_fn
  call hex_digit
  mov %al, fault_count
  lodsb
  mov %al, fault_mode
  call hex_byte
  xor %ah, %ah
  mov %ax, fault_error
  jmp 1b
13:
  dec %si
  mov $program, %di
2:
  lodsb
  cmp $0x0d, %al
  je 3f
  cmp $' ', %al
  je 3f
  cmp $'\t', %al
  je 3f
  stosb
  jmp 2b
3:
  movb $0, (%di)
  dec %si
  mov $tail + 1, %di
  xor %cx, %cx
4:
  lodsb
  cmp $0x0d, %al
  je 5f
  stosb
  inc %cx
  jmp 4b
5:
  mov $0x0d, %al
  stosb
  mov %cl, tail

  mov $0x2a, %ah
  int $0x21
  mov %cx, year
  mov %dx, month_day

  # The known screen: mode 3 (80x25 colour text, page 0, cursor at 0,0), with
  # the 8x8 font for 50 rows, filled. The BIOS keeps the last row's number at
  # 0040:0084.
  mov $0x0003, %ax
  int $0x10
  cmpb $0, rows50
  je 15f
  mov $0x1112, %ax
  xor %bl, %bl
  int $0x10
  mov $0x0200, %ax
  xor %bh, %bh
  xor %dx, %dx
  int $0x10
15:
  push %es
  mov $0x40, %ax
  mov %ax, %es
  mov %es:0x84, %al
  xor %ah, %ah
  inc %ax
  mov %ax, rows
  mov $80, %cx
  mul %cx
  mov %ax, %cx
  mov $0xb800, %ax
  mov %ax, %es
  xor %di, %di
  mov $0x077e, %ax
  rep stosw
  pop %es

  # The fault's hook, when there is one.
  cmpb $0, fault_count
  je 16f
  mov $0x3521, %ax
  int $0x21
  mov %bx, old21
  mov %es, old21 + 2
  push %cs
  pop %es
  mov $hook21, %dx
  mov $0x2521, %ax
  int $0x21
16:

  mov %cs, %ax
  mov %ax, block_tail + 2
  mov %ax, block_fcb1 + 2
  mov %ax, block_fcb2 + 2
  mov %sp, saved_sp
  mov $program, %dx
  mov $block, %bx
  mov $0x4b00, %ax
  int $0x21
  # EXEC may return with any register but CS and IP changed.
  cli
  mov %cs:saved_sp, %sp
  mov %cs, %bx
  mov %bx, %ss
  sti
  mov %bx, %ds
  mov %bx, %es
  cld
  pushf
  push %ax
  cmpw $0, old21 + 2
  je 17f
  push %ds
  lds old21, %dx
  mov $0x2521, %ax
  int $0x21
  pop %ds
17:
  pop %ax
  popf
  mov $out, %di
  jnc 6f
  push %ax
  mov $text_exec, %si
  call put_text
  pop %ax
  call put_number
  jmp 7f
6:
  mov $0x4d, %ah
  int $0x21
  push %ax
  mov $text_level, %si
  call put_text
  pop %ax
  push %ax
  xor %ah, %ah
  call put_number
  mov $' ', %al
  stosb
  pop %ax
  mov %ah, %al
  xor %ah, %ah
  call put_number
7:
  call put_line_end

  mov $text_date, %si
  call put_text
  mov year, %ax
  call put_number
  mov $' ', %al
  stosb
  mov month_day, %ax
  mov %ah, %al
  xor %ah, %ah
  call put_number
  mov $' ', %al
  stosb
  mov month_day, %ax
  xor %ah, %ah
  call put_number
  call put_line_end

  # The BIOS data area: the active page (0040:0062), its cursor (0040:0050 + 2 *
  # page, column then row) and its start in video memory (0040:004E).
  push %ds
  mov $0x40, %ax
  mov %ax, %ds
  mov 0x62, %bl
  xor %bh, %bh
  shl $1, %bx
  mov 0x50(%bx), %dx
  mov 0x4e, %bx
  pop %ds
  mov $text_cursor, %si
  call put_text
  mov %dh, %al
  xor %ah, %ah
  call put_number
  mov $' ', %al
  stosb
  mov %dl, %al
  xor %ah, %ah
  call put_number
  call put_line_end

  # The rows: characters only, each cut after its last character that is not a
  # blank or a NUL.
  mov %bx, %si
  mov rows, %dx
8:
  mov %di, %bx
  push %ds
  mov $0xb800, %ax
  mov %ax, %ds
  mov $80, %cx
9:
  lodsw
  stosb
  loop 9b
  pop %ds
10:
  cmp %bx, %di
  je 11f
  mov -1(%di), %al
  cmp $' ', %al
  je 12f
  test %al, %al
  jne 11f
12:
  dec %di
  jmp 10b
11:
  call put_line_end
  dec %dx
  jnz 8b

  mov $result_name, %dx
  xor %cx, %cx
  mov $0x3c, %ah
  int $0x21
  jc failed
  mov %ax, %bx
  mov $out, %dx
  mov %di, %cx
  sub %dx, %cx
  mov $0x40, %ah
  int $0x21
  jc failed
  mov $0x3e, %ah
  int $0x21
  mov $0x4c00, %ax
  int $0x21
failed:
  mov $0x4c01, %ax
  int $0x21

# put_text: the NUL-ended text at SI, to ES:DI.
put_text:
  lodsb
  test %al, %al
  jz 1f
  stosb
  jmp put_text
1:
  ret

# put_number: AX in decimal, to ES:DI.
put_number:
  push %bx
  push %cx
  push %dx
  mov $10, %bx
  xor %cx, %cx
1:
  xor %dx, %dx
  div %bx
  push %dx
  inc %cx
  test %ax, %ax
  jnz 1b
2:
  pop %ax
  add $'0', %al
  stosb
  loop 2b
  pop %dx
  pop %cx
  pop %bx
  ret

put_line_end:
  mov $0x0a0d, %ax
  stosw
  ret

# hex_digit: the hex digit at SI (0-9, A-F), as AL; hex_byte: two of them.
hex_digit:
  lodsb
  sub $'0', %al
  cmp $10, %al
  jb 1f
  sub $'A' - '0' - 10, %al
1:
  ret
hex_byte:
  call hex_digit
  shl $4, %al
  mov %al, %ah
  call hex_digit
  or %ah, %al
  ret

# The hook in int 21h while the program runs with a fault to meet (see /F).
hook21:
  cmp $0x59, %ah
  jne 1f
  cmpw $0, %cs:pending
  je 9f
  mov %cs:pending, %ax
  xor %bx, %bx
  xor %ch, %ch
  iret
1:
  movw $0, %cs:pending
  cmpb $0, %cs:fault_count
  je 9f
  cmp %cs:fault_fn, %ah
  jne 9f
  decb %cs:fault_count
  jnz 9f
  cmpb $'E', %cs:fault_mode
  je inject_error
  cmpb $'S', %cs:fault_mode
  je fault_short
  cmpb $'B', %cs:fault_mode
  je fault_break
  jmp fault_critical
9:
  ljmp *%cs:old21

inject_error:
  mov %cs:fault_error, %ax
  mov %ax, %cs:pending
  sti
  stc
  lret $2

fault_short:
  shr $1, %cx
  pushf
  lcall *%cs:old21
  sti
  lret $2

fault_break:
  int $0x23
  ljmp *%cs:old21

fault_critical:
  push %bp
  push %si
  push %di
  push %ax
  mov $0x11, %ah
  cmpb $'R', %cs:fault_mode
  jne 1f
  or $0x08, %ah
1:
  mov $2, %al
  mov %cs:fault_error, %di
  sub $19, %di
  push %cs
  pop %bp
  mov $fake_device, %si
  int $0x24
  mov %al, %cs:answer
  pop %ax
  pop %di
  pop %si
  pop %bp
  cmpb $3, %cs:answer
  je 2f
  cmpb $2, %cs:answer
  jne 3f
  int $0x23
  mov $0x4c00, %ax
3:
  ljmp *%cs:old21
2:
  mov %cs:fault_error, %ax
  mov %ax, %cs:pending
  mov $83, %ax
  sti
  stc
  lret $2

text_exec: .asciz "exec "
text_level: .asciz "level "
text_date: .asciz "date "
text_cursor: .asciz "cursor "
result_name: .asciz "RESULT.TXT"

# The EXEC parameter block: the parent's environment, the command tail, and two
# empty FCBs; the segments are filled in at run time.
block:
  .word 0
block_tail: .word tail, 0
block_fcb1: .word fcb, 0
block_fcb2: .word fcb, 0
fcb:
  .byte 0
  .ascii "           "
  .space 4

# The block device a critical error names: no next driver, attributes 0.
fake_device:
  .word 0xffff, 0xffff, 0, 0, 0
  .space 8

  .balign 2
old21: .word 0, 0
pending: .word 0
fault_error: .word 0
rows: .word 25
fault_fn: .byte 0
fault_count: .byte 0
fault_mode: .byte 0
answer: .byte 0
rows50: .byte 0
  .balign 2
saved_sp: .word 0
year: .word 0
month_day: .word 0
program: .space 128
tail: .space 130
out: .space 4400
  .balign 16
  .space 512
stack_top:
