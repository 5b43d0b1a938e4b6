// The program's start on DOS. DOS starts a .COM program at offset 100h with every
// segment register on its one segment and the stack at its top. Until the
// processor is known to be a 386, only 8086 instructions run; a machine that
// lacks the 386, the math coprocessor or the 64 KiB segment is told so in one line
// and left with errorlevel 1.

#include <cstddef>
#include <cstdint>

extern "C" {
// From the linker script.
extern const unsigned char dosCommandTail[];
extern void (*const dosInitArrayStart[])();
extern void (*const dosInitArrayEnd[])();

// For the start-up code below: the arguments' count, and the arguments.
int dosStart();
extern char* dosArguments[];

// The handlers below.
extern char dosBreakHandler[];
extern char dosCriticalErrorHandler[];
}

asm(R"(
    .pushsection .text.dos_entry, "ax", @progbits
    .code16
    .globl _start
_start:
    # A 386: on an 8086 or 80186 flag bits 12 to 15 are always set, on a 286 in
    # real mode always clear.
    pushf
    pushf
    pop %ax
    mov %ax, %cx
    and $0x0fff, %ax
    push %ax
    popf
    pushf
    pop %ax
    and $0xf000, %ax
    cmp $0xf000, %ax
    je .Lno386
    or $0xf000, %cx
    push %cx
    popf
    pushf
    pop %ax
    popf
    test $0xf000, %ax
    jz .Lno386

    # A math coprocessor answers a cleared status word. Where the machine has
    # the processor trap its instructions for an emulator (the EM bit of the
    # machine status word), there is none to ask.
    smsw %ax
    test $0x04, %al
    jnz .Lno387
    fninit
    movw $0x5a5a, dosProbeWord
    fnstsw dosProbeWord
    cmpb $0, dosProbeWord
    jne .Lno387

    # The whole 64 KiB segment: the top of the program's memory (PSP:0002) lies at
    # least 1000h paragraphs past its start.
    mov 0x0002, %ax
    mov %cs, %bx
    sub %bx, %ax
    cmp $0x1000, %ax
    jae .Lready
    mov $.LneedMemory, %dx
    jmp .Lrefuse
.Lno386:
    mov $.LneedA386, %dx
    jmp .Lrefuse
.Lno387:
    mov $.LneedA387, %dx
.Lrefuse:
    # Through the BIOS, on the local screen, as the console is written: a board
    # may have sent DOS's standard output to the modem.
    cld
    mov %dx, %si
    mov $0x0f, %ah
    int $0x10
1:  lodsb
    test %al, %al
    jz 2f
    mov $0x0e, %ah
    push %si
    push %bx
    int $0x10
    pop %bx
    pop %si
    jmp 1b
2:  mov $0x4c01, %ax
    int $0x21

    # From here on the 386's instructions. The compiled code addresses its stack
    # through all of ESP, so the high word is cleared.
.Lready:
    cli
    movl $0xfffc, %esp
    sti
    cld
    mov $dosBssStart, %di
    mov $dosBssEnd, %cx
    sub %di, %cx
    xor %al, %al
    rep stosb
    # Double precision, rounding to nearest, every exception masked: the
    # arithmetic of the other systems' SSE doubles.
    fldcw dosControlWord

    mov $0x2523, %ax
    mov $dosBreakHandler, %dx
    int $0x21
    mov $0x2524, %ax
    mov $dosCriticalErrorHandler, %dx
    int $0x21

    # main's arguments both on the stack and in registers, as either calling
    # convention takes them.
    calll dosStart
    movl $dosArguments, %edx
    pushl %edx
    pushl %eax
    calll main
    mov $0x4c, %ah
    int $0x21

# Ctrl-C or Ctrl-Break, and a critical error where DOS allows no failing (bit 3
# of AH clear), end the run through its trap (dosEscape) with the failure's
# message, errorlevel 1 and the cursor shown again. Any other critical error fails
# the call that met it, so that nobody has to answer "Abort, Retry, Fail?" at an
# unattended board. DOS calls either handler on the program's stack; DI's low
# byte is the critical error's number, 19 below DOS's extended error number.
    .globl dosBreakHandler
dosBreakHandler:
    xor %ax, %ax
    jmp 1f
    .globl dosCriticalErrorHandler
dosCriticalErrorHandler:
    test $0x08, %ah
    jz 2f
    mov $3, %al
    iret
2:  mov %di, %ax
    xor %ah, %ah
    add $19, %ax
1:  cli
    mov %cs, %dx
    mov %dx, %ds
    mov %dx, %es
    mov %dx, %ss
    movzwl %sp, %esp
    sti
    cld
    movzwl %ax, %eax
    calll dosEscape

.LneedA386:
    .asciz "SOLVARIN needs a 386 or later.\r\n"
.LneedA387:
    .asciz "SOLVARIN needs a math coprocessor.\r\n"
.LneedMemory:
    .asciz "SOLVARIN needs 64 KB of free memory.\r\n"
    .p2align 1
dosControlWord:
    .word 0x027f
    .popsection
    .code16gcc

    .pushsection .bss.dos_probe, "aw", @nobits
    .p2align 1
dosProbeWord:
    .skip 2
    .popsection
)");

namespace {

constexpr std::size_t kMaxArguments = 16;

char tailCopy[128];

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

char* dosArguments[kMaxArguments + 1];

// The command tail as arguments: words between blanks, up to the carriage return
// that ends it, the program's own name first, as elsewhere. It is copied before
// the static constructors run: DOS's default transfer area for directory searches
// lies over it.
extern "C" int dosStart() {
  static char programName[] = "SOLVARIN";
  int count = 0;
  dosArguments[count++] = programName;
  const std::size_t length = dosCommandTail[0] < sizeof tailCopy - 1 ? dosCommandTail[0] : sizeof tailCopy - 1;
  std::size_t i = 0;
  // DOS writes the command tail's length at 0x80, where the linker script puts
  // dosCommandTail; cppcheck takes it for an array of zeros.
  // cppcheck-suppress knownConditionTrueFalse
  for (; i < length && dosCommandTail[1 + i] != '\r'; ++i) tailCopy[i] = static_cast<char>(dosCommandTail[1 + i]);
  tailCopy[i] = '\0';
  char* cursor = tailCopy;
  while (count < static_cast<int>(kMaxArguments)) {
    while (isBlank(*cursor)) *cursor++ = '\0';
    if (*cursor == '\0') break;
    dosArguments[count++] = cursor;
    while (*cursor != '\0' && !isBlank(*cursor)) ++cursor;
  }
  dosArguments[count] = nullptr;
  for (auto* constructor = dosInitArrayStart; constructor != dosInitArrayEnd; ++constructor) (*constructor)();
  return count;
}
