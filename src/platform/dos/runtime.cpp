// What the compiled C++ needs from a runtime on DOS, where none of the usual one
// can run: memory, the heap, x87 rounding and 64-bit division (the C++ library's
// failure paths are in library_failures.cpp). Every failure becomes a run error.

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/run_error.h"

namespace {

[[noreturn]] void fail(std::int16_t code) { solvarin::raiseRunError(solvarin::RunError{code, 0}); }

}  // namespace

// ---- Memory. The segment's addresses fit 16 bits, and so does every count.

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
  void* d = destination;
  asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
  return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  auto* const d = static_cast<unsigned char*>(destination);
  const auto* const s = static_cast<const unsigned char*>(source);
  if (d <= s || d >= s + count) return memcpy(destination, source, count);
  // An overlap with the source in front: copied from the end backwards.
  void* last = d + count - 1;
  const void* lastSource = s + count - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(last), "+S"(lastSource), "+c"(count) : : "memory", "cc");
  return destination;
}

void* memset(void* destination, int value, std::size_t count) {
  void* d = destination;
  asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
  return destination;
}

int memcmp(const void* a, const void* b, std::size_t count) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (; count > 0; --count, ++x, ++y) {
    if (*x != *y) return *x - *y;
  }
  return 0;
}

void* memchr(const void* area, int value, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(area);
  for (; count > 0; --count, ++p) {
    if (*p == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(p);
  }
  return nullptr;
}

std::size_t strlen(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

// From the linker script: the heap runs from the end of the zeroed data to the stack.
extern char dosBssEnd[];
extern char dosHeapEnd[];

}  // extern "C"

// ---- The heap. Each block starts with a header: its size in bytes, header
// included, a multiple of four, with the low bit set while it is in use. A freed
// block is merged with the free blocks after it when the heap is next searched,
// and free blocks at the top give their space back to it.

namespace {

using Header = std::size_t;
constexpr std::size_t kHeaderBytes = sizeof(Header);
constexpr Header kInUse = 1;

char* heapTop = dosBssEnd;  // just past the last block

Header& headerAt(char* block) { return *reinterpret_cast<Header*>(block); }

void* allocate(std::size_t bytes) {
  // The linker script places both symbols at the two ends of one region.
  // cppcheck-suppress comparePointers
  const auto room = static_cast<std::size_t>(dosHeapEnd - dosBssEnd);
  if (bytes > room) fail(solvarin::code::outOfMemory);
  const std::size_t need = (bytes + kHeaderBytes + 3) & ~std::size_t{3};
  char* block = dosBssEnd;
  char* lastFree = nullptr;
  while (block < heapTop) {
    Header& header = headerAt(block);
    if ((header & kInUse) != 0) {
      block += header - kInUse;
      lastFree = nullptr;
      continue;
    }
    while (block + header < heapTop && (headerAt(block + header) & kInUse) == 0) header += headerAt(block + header);
    if (header >= need) {
      if (header - need >= 2 * kHeaderBytes) {
        headerAt(block + need) = header - need;
        header = need;
      }
      header |= kInUse;
      return block + kHeaderBytes;
    }
    lastFree = block;
    block += header;
  }
  if (lastFree != nullptr) heapTop = lastFree;
  if (static_cast<std::size_t>(dosHeapEnd - heapTop) < need) fail(solvarin::code::outOfMemory);
  block = heapTop;
  heapTop += need;
  headerAt(block) = need | kInUse;
  return block + kHeaderBytes;
}

void release(void* memory) {
  if (memory == nullptr) return;
  char* const block = static_cast<char*>(memory) - kHeaderBytes;
  Header& header = headerAt(block);
  header &= ~kInUse;
  if (block + header == heapTop) heapTop = block;
}

}  // namespace

void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }

extern "C" {

// ---- x87 arithmetic. The control word holds double precision throughout.

// Rounded towards minus infinity for the one instruction, then back to nearest.
double floor(double x) {
  std::uint16_t nearest = 0;
  asm volatile("fnstcw %0" : "=m"(nearest));
  const auto down = static_cast<std::uint16_t>((nearest & 0xF3FF) | 0x0400);
  asm volatile("fldcw %[down]\n\tfrndint\n\tfldcw %[nearest]" : "+t"(x) : [down] "m"(down), [nearest] "m"(nearest));
  return x;
}

double fabs(double x) { return __builtin_fabs(x); }

// ---- 64-bit division, which the 386 does not have: by a 32-bit divisor in two
// of its divisions, by a larger one a bit at a time.

unsigned long long __udivmoddi4(unsigned long long dividend, unsigned long long divisor,
                                unsigned long long* remainder) {
  if (divisor == 0) fail(solvarin::code::otherFailure);
  unsigned long long quotient = 0;
  if ((divisor >> 32) == 0) {
    const auto d = static_cast<std::uint32_t>(divisor);
    auto high = static_cast<std::uint32_t>(dividend >> 32);
    const auto low = static_cast<std::uint32_t>(dividend);
    std::uint32_t upperRemainder = high % d;
    high /= d;
    std::uint32_t lowQuotient = low;
    asm("divl %[d]" : "+a"(lowQuotient), "+d"(upperRemainder) : [d] "rm"(d) : "cc");
    quotient = (static_cast<unsigned long long>(high) << 32) | lowQuotient;
    if (remainder != nullptr) *remainder = upperRemainder;
    return quotient;
  }
  unsigned long long rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rest = (rest << 1) | ((dividend >> bit) & 1);
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= 1ULL << bit;
    }
  }
  if (remainder != nullptr) *remainder = rest;
  return quotient;
}

unsigned long long __udivdi3(unsigned long long a, unsigned long long b) { return __udivmoddi4(a, b, nullptr); }

unsigned long long __umoddi3(unsigned long long a, unsigned long long b) {
  unsigned long long rest = 0;
  __udivmoddi4(a, b, &rest);
  return rest;
}

namespace {
unsigned long long magnitude(long long x) {
  return x < 0 ? 0 - static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
}
}  // namespace

// Truncated towards zero; the remainder takes the dividend's sign.
long long __divdi3(long long a, long long b) {
  const unsigned long long q = __udivdi3(magnitude(a), magnitude(b));
  return static_cast<long long>((a < 0) != (b < 0) ? 0 - q : q);
}

long long __moddi3(long long a, long long b) {
  const unsigned long long r = __umoddi3(magnitude(a), magnitude(b));
  return static_cast<long long>(a < 0 ? 0 - r : r);
}

}  // extern "C"
