// SOLVARIN.COM's --check: the setup check is a program of its own, SOLVCHK.COM,
// so that what a board loads on every caller's visit is the run alone. It is run
// from the folder SOLVARIN.COM was started from, in the current folder (where the
// check finds the configuration, as a run does); it writes its report itself, and
// its errorlevel is the check's.

#include <cstdint>
#include <string>
#include <string_view>

#include "check/check.h"
#include "check/path_inspector.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos_errors.h"
#include "run/run_sequence.h"

namespace solvarin {

namespace {

constexpr std::string_view kCheckProgram = "SOLVCHK.COM";

// A byte outside the program's segment.
std::uint8_t farByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value = 0;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0" : "=q"(value) : "r"(segment), "r"(std::uint32_t{offset}));
  return value;
}

// The check program's path: where DOS (3.0 and later) says this program was
// started from, after the environment's strings and their count, with the
// check's name for this one's; the check's name alone, in the current folder,
// when DOS does not say.
std::string checkProgramPath() {
  const std::uint16_t environment = *reinterpret_cast<const volatile std::uint16_t*>(0x2C);
  std::uint16_t at = 0;
  // The strings, each ending in a NUL, and one more NUL after the last.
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
  return path += kCheckProgram;
}

// DOS gives a .COM program all the memory there is; the program keeps its one
// segment (1000h paragraphs) and gives back the rest for the program it runs.
void keepOnlyTheSegment() {
  std::uint16_t ax = dos::word(0x4A, 0);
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

const char kEmptyTail[] = "\0\r";
std::uint32_t stackBeforeExec = 0;

// Runs the program at `path` with an empty command tail and waits for it; its
// errorlevel, or DOS's error number (negated) when it could not be run. The
// child's program may leave any register changed, so every one is put back:
// the segments and the stack from this program's code segment.
int runProgram(const char* path) {
  std::uint16_t segment = 0;
  asm("movw %%cs, %0" : "=r"(segment));
  const ExecBlock block{
      .tailOffset = dos::near(kEmptyTail), .tailSegment = segment, .fcb1Segment = segment, .fcb2Segment = segment};
  std::uint16_t ax = dos::word(0x4B, 0);
  std::uint16_t bx = dos::near(&block);
  std::uint16_t dx = dos::near(path);
  bool failed = false;
  asm volatile(
      "pushl %%ebp\n\tpushw %%ds\n\tpushw %%es\n\t"
      "movl %%esp, %%cs:%[saved]\n\t"
      "int $0x21\n\t"
      "cli\n\tmovw %%cs, %%si\n\tmovw %%si, %%ss\n\tmovl %%cs:%[saved], %%esp\n\tsti\n\t"
      "popw %%es\n\tpopw %%ds\n\tpopl %%ebp"
      : "+a"(ax), "+b"(bx), "+d"(dx), "=@ccc"(failed), [saved] "+m"(stackBeforeExec)
      : "m"(block), "m"(kEmptyTail)
      : "ecx", "esi", "edi", "memory");
  if (failed) return -static_cast<int>(ax);
  // The errorlevel in AL; AH is how the program ended: 0 when it ended itself
  // (not by Ctrl-C or a critical error).
  ax = dos::word(0x4D, 0);
  asm volatile("int $0x21" : "+a"(ax) : : "memory", "cc");
  return (ax >> 8) == 0 ? (ax & 0xFF) : kFailed;
}

// One line for the sysop: where the check program should be, or why DOS could
// not run it.
std::string notRunText(std::string path, int dosError) {
  if (dosError == 2 || dosError == 3) {
    return "The setup check is SOLVCHK.COM, from the door's archive: put it at " + path +
           ", or run it where the board runs SOLVARIN.\n";
  }
  const std::string_view words = dosErrorWords(dosError);
  path += " could not be run: ";
  path += words.empty() ? "DOS error " + std::to_string(dosError) : std::string(words);
  return path += ".\n";
}

}  // namespace

// The check program reports what it finds itself; here is only what went wrong
// in starting it.
CheckReport setupCheck(Platform&, PathInspector&) {
  const std::string path = checkProgramPath();
  keepOnlyTheSegment();
  const int level = runProgram(path.c_str());
  if (level >= 0) return CheckReport{std::string(), level};
  return CheckReport{notRunText(path, -level), kFailed};
}

}  // namespace solvarin
