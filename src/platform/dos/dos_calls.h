#pragma once

// Calls into DOS and the BIOS from the program's one segment. Every segment
// register holds the program's segment, so a near address is a full one.

#include <cstdint>

namespace solvarin::dos {

// The registers a call takes and gives back; `carry` is DOS's failure flag.
struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  bool carry = false;
};

// A register from its high and low byte.
constexpr std::uint16_t word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>((high << 8) | low);
}

// An address in the segment, as DOS takes it in a 16-bit register.
inline std::uint16_t near(const void* address) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(address));
}

// DOS's functions (int 21h) and the video BIOS (int 10h). Out of line: the
// program makes many calls, each one short.
Registers& dosCall(Registers& r);
Registers& videoCall(Registers& r);

// What went wrong in the DOS call that failed last. The extended error number
// tells a drive that is not ready or a write-protected disk apart even where the
// call itself answered only that its critical error was failed. The call loses
// most registers, DS and ES among them.
inline int lastDosError() {
  std::uint16_t ax = 0x5900;
  std::uint16_t bx = 0;
  asm volatile("pushw %%ds\n\tpushw %%es\n\tpushl %%ebp\n\tint $0x21\n\tpopl %%ebp\n\tpopw %%es\n\tpopw %%ds"
               : "+a"(ax), "+b"(bx)
               :
               : "ecx", "edx", "esi", "edi", "memory", "cc");
  return ax;
}

// The BIOS clock's count of ticks (18.2 a second) since midnight.
inline std::uint32_t clockTicks() {
  std::uint16_t function = 0;
  std::uint16_t high = 0;
  std::uint16_t low = 0;
  asm volatile("int $0x1a" : "+a"(function), "=c"(high), "=d"(low) : : "memory", "cc");
  return (std::uint32_t{high} << 16) | low;
}

// Ends the program with `status` as its errorlevel.
[[noreturn]] inline void terminate(std::uint8_t status) {
  asm volatile("int $0x21" : : "a"(word(0x4C, status)) : "memory");
  __builtin_unreachable();
}

}  // namespace solvarin::dos
