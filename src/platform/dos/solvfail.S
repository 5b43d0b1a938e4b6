# SOLVFAIL.COM, the door batch file's way to say why the door did not run and to
# end with errorlevel 1, which no command of DOS's shell sets:
#
#   SOLVFAIL TEXT
#
# shows TEXT on the local screen through the BIOS, as SOLVARIN.COM writes its
# console (a board may have sent DOS's standard output to the modem with CTTY),
# and ends with errorlevel 1.

  .code16
  .text
  .globl _start
_start:
  cld
  mov $0x0f, %ah
  int $0x10
  # The command tail at PSP:80h: its length, then the text after the blank that
  # DOS leaves before it.
  mov $0x81, %si
  mov 0x80, %cl
  xor %ch, %ch
1:
  jcxz 3f
  cmpb $' ', (%si)
  jne 2f
  inc %si
  dec %cx
  jmp 1b
2:
  lodsb
  call put
  loop 2b
3:
  mov $0x0d, %al
  call put
  mov $0x0a, %al
  call put
  mov $0x4c01, %ax
  int $0x21

# put: AL at the cursor, as the BIOS's teletype writes it on the page in BH.
put:
  push %cx
  push %si
  push %bx
  mov $0x0e, %ah
  int $0x10
  pop %bx
  pop %si
  pop %cx
  ret
