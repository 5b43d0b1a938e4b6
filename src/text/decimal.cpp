#include "text/decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace solvarin {

namespace {

// An unsigned whole number of up to 256 bits, its lowest word first. The values
// below are bounded where they are made so that none outgrows it.
constexpr int kWordBits = 32;
constexpr std::size_t kWords = 8;
constexpr int kBits = kWordBits * static_cast<int>(kWords);

struct Big {
  std::array<std::uint32_t, kWords> words{};
};

constexpr int magnitude(int n) { return n < 0 ? -n : n; }

constexpr Big bigOf(std::uint64_t value) {
  Big big;
  big.words[0] = static_cast<std::uint32_t>(value);
  big.words[1] = static_cast<std::uint32_t>(value >> kWordBits);
  return big;
}

constexpr int bitLength(std::uint32_t word) { return static_cast<int>(std::bit_width(word)); }

constexpr int bitLength(const Big& big) {
  for (std::size_t i = kWords; i > 0; --i) {
    if (big.words[i - 1] != 0) return static_cast<int>(i - 1) * kWordBits + bitLength(big.words[i - 1]);
  }
  return 0;
}

constexpr bool isZero(const Big& big) { return bitLength(big) == 0; }

// The operations below may be told how many low words hold the numbers, when the
// rest are known to be 0.
constexpr int compare(const Big& a, const Big& b, std::size_t used = kWords) {
  for (std::size_t i = used; i > 0; --i) {
    if (a.words[i - 1] != b.words[i - 1]) return a.words[i - 1] < b.words[i - 1] ? -1 : 1;
  }
  return 0;
}

// a - b, where b is not larger than a.
constexpr void subtract(Big& a, const Big& b, std::size_t used) {
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < used; ++i) {
    const std::uint32_t x = a.words[i];
    const std::uint32_t y = b.words[i];
    a.words[i] = x - y - borrow;
    borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
  }
}

constexpr void multiplyBy(Big& big, std::uint32_t factor, std::size_t used = kWords) {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < used; ++i) {
    carry += static_cast<std::uint64_t>(big.words[i]) * factor;
    big.words[i] = static_cast<std::uint32_t>(carry);
    carry >>= kWordBits;
  }
}

constexpr void multiplyByPowerOfTen(Big& big, int power) {
  constexpr std::uint32_t kTenToTheNinth = 1000000000;
  for (; power >= 9; power -= 9) multiplyBy(big, kTenToTheNinth);
  std::uint32_t rest = 1;
  for (; power > 0; --power) rest *= 10;
  multiplyBy(big, rest);
}

constexpr void shiftLeft(Big& big, int bits) {
  const auto wordShift = static_cast<std::size_t>(bits / kWordBits);
  const int bitShift = bits % kWordBits;
  for (std::size_t to = kWords; to-- > 0;) {
    std::uint32_t word = 0;
    if (to >= wordShift) {
      word = big.words[to - wordShift] << bitShift;
      if (bitShift != 0 && to > wordShift) {
        word |= big.words[to - wordShift - 1] >> (kWordBits - bitShift);
      }
    }
    big.words[to] = word;
  }
}

constexpr void halve(Big& big, std::size_t used) {
  for (std::size_t i = 0; i < used; ++i) {
    const std::uint32_t above = i + 1 < used ? big.words[i + 1] : 0;
    big.words[i] = (big.words[i] >> 1) | (above << (kWordBits - 1));
  }
}

// The words that hold any number below 2^bits.
constexpr std::size_t wordsFor(int bits) {
  return std::min((static_cast<std::size_t>(bits) + kWordBits - 1) / kWordBits, kWords);
}

// remainder / divisor, whole, where that is below 2^bits; remainder keeps what is
// left. One bit at a time from the highest, so no machine division is needed.
constexpr std::uint32_t divide(Big& remainder, Big divisor, int bits) {
  shiftLeft(divisor, bits - 1);
  // remainder is below twice the shifted divisor.
  const std::size_t used = wordsFor(bitLength(divisor) + 1);
  std::uint32_t quotient = 0;
  for (int i = 0; i < bits; ++i) {
    quotient <<= 1;
    if (compare(remainder, divisor, used) >= 0) {
      subtract(remainder, divisor, used);
      quotient |= 1;
    }
    halve(divisor, used);
  }
  return quotient;
}

constexpr Big tenToThe(int power) {
  Big big = bigOf(1);
  multiplyByPowerOfTen(big, power);
  return big;
}

// A single is f x 2^e: f below 2^24, its fraction field the low 23 bits of it
// (the 24th is implied for normal numbers), and e no lower than -149, the last place
// of a subnormal, nor higher than 104, that of the largest single.
constexpr int kFractionBits = 23;
constexpr int kLowestPlace = -149;
constexpr int kHighestPlace = 104;
constexpr std::uint32_t kFractionMask = (1u << kFractionBits) - 1;
constexpr std::uint32_t kExponentFieldMask = 0xFF;
constexpr std::uint32_t kInfinityBits = kExponentFieldMask << kFractionBits;

float infinity() { return std::bit_cast<float>(kInfinityBits); }

// The single nearest (whole + f) x 2^exponent, where 0 <= f < 1 and `inexact` says
// whether f > 0. whole has at least 27 bits, so the bit that decides the rounding
// is in it and f only breaks an exact tie.
float nearestFloat(std::uint32_t whole, int exponent, bool inexact) {
  int lastPlace = exponent + bitLength(whole) - (kFractionBits + 1);
  if (lastPlace < kLowestPlace) lastPlace = kLowestPlace;
  if (lastPlace > kHighestPlace) return infinity();
  const int dropped = lastPlace - exponent;
  // whole, below 2^28, is then under half the last place.
  if (dropped >= kWordBits) return 0.0f;
  std::uint32_t kept = whole >> dropped;
  const std::uint32_t rest = whole & ((1u << dropped) - 1);
  const std::uint32_t half = 1u << (dropped - 1);
  if (rest > half || (rest == half && (inexact || (kept & 1u) != 0))) ++kept;
  // The exponent field counts up from the subnormals' last place and the implied
  // bit adds one to it, as does a carry out of the kept bits; one past the largest
  // exponent gives infinity's bits.
  const auto field = static_cast<std::uint32_t>(lastPlace - kLowestPlace);
  return std::bit_cast<float>((field << kFractionBits) + kept);
}

// Past these powers of ten the value is out of a single's reach whatever its 18
// digits: 10^39 is above 2^128, and 10^18 x 10^-64 is below 2^-150, half the
// smallest subnormal.
constexpr int kLargestFinitePower = 38;
constexpr int kSmallestNonZeroPower = -63;
// decimalToFloat's quotient has 27 or 28 bits: the 24 a single keeps, the one that
// rounds them and more.
constexpr int kQuotientBits = 28;
// The largest dividend is 10^63 shifted to give that quotient.
static_assert(bitLength(tenToThe(-kSmallestNonZeroPower)) + kQuotientBits <= kBits);

constexpr std::size_t kSignificantDigits = 16;
using Digits = std::array<char, kSignificantDigits>;

// floor(n x log10 2) for n from -1650 to 1650; 78913 / 2^18 is log10 2 closely
// enough in that range. n x log10 2 is never whole but for n = 0.
constexpr int floorLog10OfPowerOfTwo(int n) {
  constexpr int kLog10Of2 = 78913;
  constexpr int kLog10Of2Bits = 18;
  return n >= 0 ? (n * kLog10Of2) >> kLog10Of2Bits : -((-n * kLog10Of2) >> kLog10Of2Bits) - 1;
}

// A denominator times 8, 4, 2 and 1: a value below 10 of it is a decimal digit, which
// takes four comparisons. `used` words hold twice the largest, so ten times a rest.
struct DigitDivisor {
  std::array<Big, 4> multiples;
  std::size_t used;
};

DigitDivisor digitDivisor(const Big& denominator) {
  DigitDivisor divisor{{denominator, denominator, denominator, denominator}, 0};
  for (std::size_t i = 0; i < divisor.multiples.size(); ++i) {
    shiftLeft(divisor.multiples[i], static_cast<int>(divisor.multiples.size() - 1 - i));
  }
  divisor.used = wordsFor(bitLength(divisor.multiples[0]) + 1);
  return divisor;
}

// The next decimal digit of numerator / denominator, a value below 10; numerator
// keeps the rest.
char nextDigit(Big& numerator, const DigitDivisor& divisor) {
  char digit = '0';
  for (const Big& multiple : divisor.multiples) {
    digit = static_cast<char>('0' + (digit - '0') * 2);
    if (compare(numerator, multiple, divisor.used) >= 0) {
      subtract(numerator, multiple, divisor.used);
      ++digit;
    }
  }
  return digit;
}

// One more in the last place: 9.99 becomes 1.00, one power of ten higher.
void roundUp(Digits& digits, int& exponent) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    ++digits[i - 1];
    return;
  }
  digits[0] = '1';
  ++exponent;
}

}  // namespace

float decimalToFloat(std::string_view digits, int power) {
  const std::uint64_t whole =
      std::accumulate(digits.begin(), digits.end(), std::uint64_t{0},
                      [](std::uint64_t value, char c) { return value * 10 + static_cast<std::uint64_t>(c - '0'); });
  if (whole == 0) return 0.0f;
  // A whole number below 2^24 a single holds exactly, as most numbers read are.
  constexpr std::uint64_t kExactWholeLimit = std::uint64_t{1} << 24;
  if (power == 0 && whole < kExactWholeLimit) return static_cast<float>(static_cast<std::uint32_t>(whole));
  if (power > kLargestFinitePower) return infinity();
  if (power < kSmallestNonZeroPower) return 0.0f;
  Big numerator = bigOf(whole);
  Big denominator = bigOf(1);
  multiplyByPowerOfTen(power >= 0 ? numerator : denominator, magnitude(power));
  // numerator / (denominator x 2^exponent) lies between 2^26 and 2^28.
  const int exponent = bitLength(numerator) - bitLength(denominator) - (kQuotientBits - 1);
  shiftLeft(exponent < 0 ? numerator : denominator, magnitude(exponent));
  const std::uint32_t quotient = divide(numerator, denominator, kQuotientBits);
  return nearestFloat(quotient, exponent, !isZero(numerator));
}

Significand sixteenDigits(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t field = (bits >> kFractionBits) & kExponentFieldMask;
  std::uint32_t whole = bits & kFractionMask;
  int exponent = kLowestPlace;
  if (field != 0) {
    whole |= 1u << kFractionBits;
    exponent += static_cast<int>(field) - 1;
  }
  // x = whole x 2^exponent, at least 2^high and below twice that, so at least
  // 10^low and below 10^(low + 2).
  const int high = exponent + bitLength(whole) - 1;
  const int low = floorLog10OfPowerOfTwo(high);
  // numerator / denominator = x / 10^(low + 1), below 10; the numbers stay under
  // 2^160.
  Big numerator = bigOf(whole);
  Big denominator = bigOf(1);
  shiftLeft(exponent >= 0 ? numerator : denominator, magnitude(exponent));
  multiplyByPowerOfTen(low + 1 >= 0 ? denominator : numerator, magnitude(low + 1));

  const DigitDivisor divisor = digitDivisor(denominator);
  int decimalExponent = low + 1;
  Digits digits{};
  digits[0] = nextDigit(numerator, divisor);
  if (digits[0] == '0') {
    --decimalExponent;
    multiplyBy(numerator, 10, divisor.used);
    digits[0] = nextDigit(numerator, divisor);
  }
  for (std::size_t i = 1; i < digits.size(); ++i) {
    multiplyBy(numerator, 10, divisor.used);
    digits[i] = nextDigit(numerator, divisor);
  }
  // What is left, against half the last place.
  shiftLeft(numerator, 1);
  const int rest = compare(numerator, denominator);
  if (rest > 0 || (rest == 0 && (digits.back() - '0') % 2 == 1)) roundUp(digits, decimalExponent);

  std::size_t length = digits.size();
  while (digits[length - 1] == '0') --length;
  return Significand{std::string(digits.data(), length), decimalExponent};
}

}  // namespace solvarin
