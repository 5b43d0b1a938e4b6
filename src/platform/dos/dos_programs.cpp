// Running another program: DOS's EXEC (4Bh), after giving back the memory this
// program does not use, and where this program was started from.

#include "platform/dos/dos_programs.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/dos_calls.h"

namespace solvarin::dos {

namespace {

// A byte outside the program's segment.
std::uint8_t farByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value = 0;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0" : "=q"(value) : "r"(segment), "r"(std::uint32_t{offset}));
  return value;
}

// DOS gives a .COM program all the memory there is; the program keeps its one
// segment (1000h paragraphs) and gives back the rest for the program it runs.
void keepOnlyTheSegment() {
  std::uint16_t ax = word(0x4A, 0);
  std::uint16_t bx = 0x1000;
  asm volatile("int $0x21" : "+a"(ax), "+b"(bx) : : "memory", "cc");
}

// What DOS's EXEC takes: the environment to copy (0: this program's), the
// command tail and the two file control blocks for the child's program segment
// prefix, each as offset and segment.
struct ExecBlock {
  std::uint16_t environment = 0;
  std::uint16_t tailOffset = 0;
  std::uint16_t tailSegment = 0;
  std::uint16_t fcb1Offset = 0x5C;
  std::uint16_t fcb1Segment = 0;
  std::uint16_t fcb2Offset = 0x6C;
  std::uint16_t fcb2Segment = 0;
};

std::uint32_t stackBeforeExec = 0;

// The command tail as the child's program segment prefix holds it: its length,
// its text and a carriage return.
struct CommandTail {
  std::uint8_t length = 0;
  char text[127] = {};
};

CommandTail commandTail(std::string_view words) {
  CommandTail tail;
  tail.length = static_cast<std::uint8_t>(words.size() < sizeof tail.text ? words.size() : sizeof tail.text - 1);
  for (std::size_t i = 0; i < tail.length; ++i) tail.text[i] = words[i];
  tail.text[tail.length] = '\r';
  return tail;
}

}  // namespace

// After the environment's strings, each ending in a NUL, one more NUL, then a
// count of 1 and the program's path.
std::string programBeside(std::string_view name) {
  const std::uint16_t environment = *reinterpret_cast<const volatile std::uint16_t*>(0x2C);
  std::uint16_t at = 0;
  if (farByte(environment, 0) != 0) {
    while (at < 0x7FFE && (farByte(environment, at) != 0 || farByte(environment, at + 1) != 0)) ++at;
    ++at;
  }
  ++at;
  std::string path;
  std::size_t folderEnd = 0;
  if (farByte(environment, at) == 1 && farByte(environment, at + 1) == 0) {
    at += 2;
    for (char c; path.size() < 128 && (c = static_cast<char>(farByte(environment, at))) != '\0'; ++at) {
      path += c;
      if (c == '\\' || c == '/' || c == ':') folderEnd = path.size();
    }
  }
  path.resize(folderEnd);
  return path += name;
}

// The child's program may leave any register changed, so every one is put back:
// the segments and the stack from this program's code segment.
ProgramEnd runProgram(const std::string& path, std::string_view words) {
  keepOnlyTheSegment();
  const CommandTail tail = commandTail(words);
  std::uint16_t segment = 0;
  asm("movw %%cs, %0" : "=r"(segment));
  const ExecBlock block{
      .tailOffset = near(&tail), .tailSegment = segment, .fcb1Segment = segment, .fcb2Segment = segment};
  std::uint16_t ax = word(0x4B, 0);
  std::uint16_t bx = near(&block);
  std::uint16_t dx = near(path.c_str());
  bool failed = false;
  asm volatile(
      "pushl %%ebp\n\tpushw %%ds\n\tpushw %%es\n\t"
      "movl %%esp, %%cs:%[saved]\n\t"
      "int $0x21\n\t"
      "cli\n\tmovw %%cs, %%si\n\tmovw %%si, %%ss\n\tmovl %%cs:%[saved], %%esp\n\tsti\n\t"
      "popw %%es\n\tpopw %%ds\n\tpopl %%ebp"
      : "+a"(ax), "+b"(bx), "+d"(dx), "=@ccc"(failed), [saved] "+m"(stackBeforeExec)
      : "m"(block), "m"(tail)
      : "ecx", "esi", "edi", "memory");
  if (failed) return ProgramEnd{.dosError = ax};
  // The errorlevel in AL; AH is how the program ended: 0 when it ended itself.
  ax = word(0x4D, 0);
  asm volatile("int $0x21" : "+a"(ax) : : "memory", "cc");
  return ProgramEnd{.errorlevel = ax & 0xFF, .endedItself = (ax >> 8) == 0};
}

}  // namespace solvarin::dos
