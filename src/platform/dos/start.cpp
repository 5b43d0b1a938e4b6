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

// The handlers below; the console keeps the cursor's shape in these while it is
// hidden, for the break handler to show it again.
extern char dosBreakHandler[];
extern char dosCriticalErrorHandler[];
std::uint16_t dosHiddenCursorShape;
std::uint8_t dosCursorHidden;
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
    mov $0x09, %ah
    int $0x21
    mov $0x4c01, %ax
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

# Ctrl-C or Ctrl-Break: the cursor is shown again and the run ends with errorlevel 1.
    .globl dosBreakHandler
dosBreakHandler:
    cmpb $0, %cs:dosCursorHidden
    je 1f
    mov %cs:dosHiddenCursorShape, %cx
    mov $0x01, %ah
    int $0x10
1:  mov $0x4c01, %ax
    int $0x21

# A critical error fails the call that met it, so that nobody has to answer
# "Abort, Retry, Fail?" at an unattended board. Where DOS allows no failing
# (bit 3 of AH clear), the run is aborted, which DOS carries out through the
# Ctrl-C handler above.
    .globl dosCriticalErrorHandler
dosCriticalErrorHandler:
    test $0x08, %ah
    mov $3, %al
    jnz 1f
    mov $2, %al
1:  iret

.LneedA386:
    .ascii "SOLVARIN needs a 386 or later.\r\n$"
.LneedA387:
    .ascii "SOLVARIN needs a math coprocessor.\r\n$"
.LneedMemory:
    .ascii "SOLVARIN needs 64 KB of free memory.\r\n$"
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
