#include "text/decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace solvarin {

namespace {

// A number of at least 0 held exactly in decimal fixed point, four digits a word,
// the lowest word first: kFractionPlaces places after the point, the rest before
// it. Scaling it by a power of two is exact while its value and its last place
// stay within those; the conversions below are bounded where they scale.
constexpr std::uint32_t kWordBase = 10000;
constexpr int kWordDigits = 4;
constexpr std::size_t kFractionWords = 40;
constexpr std::size_t kWholeWords = 15;
constexpr int kFractionPlaces = static_cast<int>(kFractionWords) * kWordDigits;
constexpr int kWholePlaces = static_cast<int>(kWholeWords) * kWordDigits;
// A word times 2^16 still fits 32 bits.
constexpr int kLargestStep = 16;

struct Fixed {
  std::array<std::uint32_t, kFractionWords + kWholeWords> words{};
};

constexpr std::array<std::uint32_t, kWordDigits> kPowersOfTen{1, 10, 100, 1000};

// Places count from the last one, 10^-kFractionPlaces, as 0.
std::uint32_t& wordOf(Fixed& n, int place) { return n.words[static_cast<std::size_t>(place / kWordDigits)]; }
std::uint32_t powerOf(int place) { return kPowersOfTen[static_cast<std::size_t>(place % kWordDigits)]; }

int digitAt(const Fixed& n, int place) {
  return static_cast<int>(n.words[static_cast<std::size_t>(place / kWordDigits)] / powerOf(place) % 10);
}

void addDigit(Fixed& n, int place, int digit) {
  wordOf(n, place) += static_cast<std::uint32_t>(digit) * powerOf(place);
}

// n x 2^bits, for bits from 1 to kLargestStep.
void multiplyByPowerOfTwo(Fixed& n, int bits) {
  std::uint32_t carry = 0;
  for (std::uint32_t& word : n.words) {
    const std::uint32_t value = (word << bits) + carry;
    word = value % kWordBase;
    carry = value / kWordBase;
  }
}

// n / 2^bits, for bits from 1 to kLargestStep: exact when the places after the
// last digit that is not 0 are at least bits.
void divideByPowerOfTwo(Fixed& n, int bits) {
  std::uint32_t rest = 0;
  for (std::size_t i = n.words.size(); i-- > 0;) {
    const std::uint32_t value = rest * kWordBase + n.words[i];
    n.words[i] = value >> bits;
    rest = value & ((1u << bits) - 1);
  }
}

// Scales n by 2^bits, a step at a time.
void scaleByPowerOfTwo(Fixed& n, int bits) {
  while (bits != 0) {
    const int step = std::clamp(bits, -kLargestStep, kLargestStep);
    if (step > 0) {
      multiplyByPowerOfTwo(n, step);
    } else {
      divideByPowerOfTwo(n, -step);
    }
    bits -= step;
  }
}

// The place of the first digit that is not 0; -1 when n is 0.
int firstPlace(const Fixed& n) {
  std::size_t word = n.words.size();
  while (word > 0 && n.words[word - 1] == 0) --word;
  if (word == 0) return -1;
  int place = static_cast<int>(word - 1) * kWordDigits;
  while (place % kWordDigits < kWordDigits - 1 && n.words[word - 1] >= powerOf(place + 1)) ++place;
  return place;
}

// Whether any digit past `place` (a lower place) is not 0.
bool anyDigitPast(const Fixed& n, int place) {
  auto word = static_cast<std::size_t>(place / kWordDigits);
  if (n.words[word] % powerOf(place) != 0) return true;
  while (word > 0) {
    if (n.words[--word] != 0) return true;
  }
  return false;
}

// The whole part of n, when it has at most nine digits.
constexpr int kWholePartDigits = 9;
std::uint32_t wholePart(const Fixed& n) {
  std::uint32_t whole = 0;
  for (int place = kFractionPlaces + kWholePartDigits; place-- > kFractionPlaces;) {
    whole = whole * 10 + static_cast<std::uint32_t>(digitAt(n, place));
  }
  return whole;
}

// The bit length of n's whole part; from ten whole digits on, three bits a digit,
// which is never more (10^9 has 30 bits).
int wholeBits(const Fixed& n) {
  const int digits = firstPlace(n) + 1 - kFractionPlaces;
  if (digits > kWholePartDigits) return 3 * digits;
  return static_cast<int>(std::bit_width(wholePart(n)));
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

// decimalToFloat scales the value to a whole part of 28 bits: the 24 a single
// keeps, the one that rounds them and more.
constexpr int kWholeBits = 28;

// The single nearest (whole + f) x 2^exponent, where whole has kWholeBits bits,
// 0 <= f < 1 and `inexact` says whether f > 0. The bit that decides the rounding
// is in whole, and f only breaks an exact tie.
float nearestFloat(std::uint32_t whole, int exponent, bool inexact) {
  int lastPlace = exponent + kWholeBits - (kFractionBits + 1);
  if (lastPlace < kLowestPlace) lastPlace = kLowestPlace;
  if (lastPlace > kHighestPlace) return infinity();
  const int dropped = lastPlace - exponent;
  // whole, below 2^28, is then under half the last place.
  if (dropped >= 32) return 0.0f;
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
// smallest subnormal. Within them the value has at most 57 whole digits, and
// its last place is 10^-63 at most; halving it down to 28 bits takes it at most
// 159 places after the point (10^56 is below 2^187), doubling it up adds no
// place after the point. The last place of a single, 2^-149, is 149 places
// after the point, and the largest, below 2^128, has 39 whole digits.
constexpr int kLargestFinitePower = 38;
constexpr int kSmallestNonZeroPower = -63;
static_assert(kFractionPlaces >= 159 && kWholePlaces >= 57);

constexpr std::size_t kSignificantDigits = 16;
using Digits = std::array<char, kSignificantDigits>;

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
  const bool zero = digits.find_first_not_of('0') == std::string_view::npos;
  if (zero || power < kSmallestNonZeroPower) return 0.0f;
  if (power > kLargestFinitePower) return infinity();
  Fixed value;
  int place = kFractionPlaces + power;
  for (std::size_t i = digits.size(); i-- > 0; ++place) addDigit(value, place, digits[i] - '0');
  // A whole number below 2^24 a single holds exactly, as most numbers read are.
  constexpr int kExactWholeBits = 24;
  if (wholeBits(value) <= kExactWholeBits && !anyDigitPast(value, kFractionPlaces)) {
    return static_cast<float>(wholePart(value));
  }
  // value = (its whole part + its fraction) x 2^exponent, the whole part of 28
  // bits; no step takes it below.
  int exponent = 0;
  for (int bits = wholeBits(value); bits != kWholeBits; bits = wholeBits(value)) {
    const int step = std::clamp(bits - kWholeBits, -kLargestStep, kLargestStep);
    scaleByPowerOfTwo(value, -step);
    exponent += step;
  }
  return nearestFloat(wholePart(value), exponent, anyDigitPast(value, kFractionPlaces));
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
  // x = whole x 2^exponent, exactly.
  Fixed value;
  value.words[kFractionWords] = whole % kWordBase;
  value.words[kFractionWords + 1] = whole / kWordBase;
  scaleByPowerOfTwo(value, exponent);

  const int first = firstPlace(value);
  Digits digits{};
  for (std::size_t i = 0; i < digits.size(); ++i) {
    digits[i] = static_cast<char>('0' + digitAt(value, first - static_cast<int>(i)));
  }
  // What is left, against half the last place: the next digit, and whether any
  // after it is not 0.
  const int next = first - static_cast<int>(digits.size());
  const bool restAfterNext = anyDigitPast(value, next);
  const int nextDigit = digitAt(value, next);
  int decimalExponent = first - kFractionPlaces;
  if (nextDigit > 5 || (nextDigit == 5 && (restAfterNext || (digits.back() - '0') % 2 == 1))) {
    roundUp(digits, decimalExponent);
  }

  std::size_t length = digits.size();
  while (digits[length - 1] == '0') --length;
  return Significand{std::string(digits.data(), length), decimalExponent};
}

}  // namespace solvarin
