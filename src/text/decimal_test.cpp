#include "text/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace solvarin {
namespace {

// A small deterministic generator (splitmix64), so that every run sweeps the same
// inputs.
struct Generator {
  std::uint64_t state;

  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // From low to high, both included.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
};

std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }

std::string describe(float x) {
  char text[48];
  std::snprintf(text, sizeof text, "%a (bits %08lx)", static_cast<double>(x), static_cast<unsigned long>(bitsOf(x)));
  return text;
}

// The single after the one with these bits, as a double; 2^128 after the largest.
double nextSingle(std::uint32_t bits) {
  const float next = std::bit_cast<float>(bits + 1);
  return bitsOf(next) == 0x7F800000u ? std::bit_cast<double>(0x47F0000000000000u) : static_cast<double>(next);
}

std::string decimalText(const std::string& digits, int power) { return digits + "e" + std::to_string(power); }

testing::AssertionResult convertsTo(const std::string& digits, int power, float expected) {
  const float value = decimalToFloat(digits, power);
  if (bitsOf(value) == bitsOf(expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << decimalText(digits, power) << " gives " << describe(value) << ", expected "
                                     << describe(expected);
}

// The host C library's conversion, which rounds correctly.
testing::AssertionResult convertsAsLibrary(const std::string& digits, int power) {
  return convertsTo(digits, power, std::strtof(decimalText(digits, power).c_str(), nullptr));
}

struct DecimalCase {
  const char* digits;
  int power;
};

TEST(DecimalToFloatTest, MatchesTheCLibraryOnHardCases) {
  const DecimalCase cases[] = {
      // Zeros and leading zeros.
      {"0", 0},
      {"000000000000000000", 306},
      {"0", -306},
      {"000000000000000001", 0},
      {"000000000000000001", -45},
      {"000000000000000007", 5},
      // Whole numbers past 2^24 that fall halfway: to the even one.
      {"16777217", 0},
      {"16777219", 0},
      {"33554434", 0},
      {"33554438", 0},
      {"167772170000000000", -10},
      {"167772170000000001", -10},
      {"167772169999999999", -10},
      {"4194304250", -3},
      {"419430475", -2},
      {"419430474999999999", -11},
      {"8388609", 0},
      {"8388609", 1},
      {"9007199791611905", 0},
      // Eighteen digits.
      {"123456789012345678", 0},
      {"999999999999999999", 0},
      {"999999999999999999", -18},
      {"100000000000000001", -17},
      {"100000001490116119", -18},
      {"100000001490116120", -18},
      {"1", -1},
      {"5", -1},
      {"15", -4},
      {"25", -4},
      {"123456789012345678", -30},
      // The largest and smallest powers, and those just inside a single's reach.
      {"1", 306},
      {"999999999999999999", 306},
      {"1", -306},
      {"999999999999999999", -306},
      {"1", 38},
      {"1", 39},
      {"34", 37},
      {"35", 37},
      {"999999999999999999", 20},
      {"999999999999999999", -63},
      {"999999999999999999", -64},
      {"1", -63},
      // Around the largest single and the midpoint between it and 2^128.
      {"340282346638528859", 21},
      {"340282356779733661", 21},
      {"340282356779733662", 21},
      {"3402823466", 29},
      {"3402823567", 29},
      {"3402823568", 29},
      // Around the subnormals: half the smallest, one and a half of it, and the
      // midpoint between the largest subnormal and the smallest normal number.
      {"700649232162408535", -63},
      {"700649232162408536", -63},
      {"7", -46},
      {"8", -46},
      {"1", -45},
      {"1", -46},
      {"14", -46},
      {"140129846432481707", -62},
      {"210194769648722560", -62},
      {"210194769648722561", -62},
      {"117549428075736429", -55},
      {"11754942807573643", -54},
      {"117549435082228750", -55},
      {"117549421069244107", -55},
      // Divisions in which a borrow runs through a word equal in both numbers.
      {"7280252581479", -24},
      {"8470333767510299", -37},
      {"918359256547208", -55},
  };
  for (const DecimalCase& c : cases) EXPECT_TRUE(convertsAsLibrary(c.digits, c.power));
}

TEST(DecimalToFloatTest, MatchesTheCLibraryOnAPseudoRandomSweep) {
  Generator generator{1};
  for (int i = 0; i < 300000; ++i) {
    std::string digits(static_cast<std::size_t>(generator.between(1, 18)), '0');
    for (char& digit : digits) digit = static_cast<char>('0' + generator.between(0, 9));
    // Mostly where some digits reach a single, the rest anywhere.
    const int power = i % 4 != 0 ? generator.between(-66, 40) : generator.between(-306, 306);
    ASSERT_TRUE(convertsAsLibrary(digits, power));
  }
}

// The midpoint between two neighbouring singles to eighteen digits, and one unit in
// the last of them above and below: each within 10^-17 of the midpoint.
TEST(DecimalToFloatTest, MatchesTheCLibraryNextToMidpointsBetweenSingles) {
  Generator generator{2};
  for (int i = 0; i < 100000; ++i) {
    const auto lowerBits = static_cast<std::uint32_t>(generator.next() % 0x7F800000u);
    const double midpoint = (static_cast<double>(std::bit_cast<float>(lowerBits)) + nextSingle(lowerBits)) / 2;
    char buffer[32];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, midpoint, std::chars_format::scientific, 17).ptr;
    // d.ddddddddddddddddde[+-]ddd
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int power = std::atoi(text.c_str() + e + 1) - 17;
    ASSERT_TRUE(convertsAsLibrary(digits, power));
    const std::uint64_t whole = std::stoull(digits);
    if (whole + 1 < 1000000000000000000u) {
      ASSERT_TRUE(convertsAsLibrary(std::to_string(whole + 1), power));
    }
    ASSERT_TRUE(convertsAsLibrary(std::to_string(whole - 1), power));
  }
}

// "1000" gives "0999": digits of a number of at least 1, less one in the last place.
std::string oneLessInTheLastPlace(std::string digits) {
  std::size_t i = digits.size() - 1;
  for (; digits[i] == '0'; --i) digits[i] = '9';
  --digits[i];
  return digits;
}

// A midpoint whose exact decimal has at most 18 significant digits goes to the single
// with the even last bit; a little above it, to the upper single; a little below,
// to the lower.
TEST(DecimalToFloatTest, RoundsExactMidpointsToEven) {
  Generator generator{3};
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    // Last places from 2^-14 to 2^34, where such midpoints exist.
    const auto field = static_cast<std::uint32_t>(generator.between(136, 184));
    const std::uint32_t lowerBits = (field << 23) | static_cast<std::uint32_t>(generator.next() & 0x7FFFFF);
    const float lower = std::bit_cast<float>(lowerBits);
    const float upper = std::bit_cast<float>(lowerBits + 1);
    const double midpoint = (static_cast<double>(lower) + static_cast<double>(upper)) / 2;
    char buffer[64];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, midpoint, std::chars_format::fixed, 20).ptr;
    std::string digits;
    int power = 0;
    bool afterPoint = false;
    for (const char* p = buffer; p != end; ++p) {
      if (*p == '.') {
        afterPoint = true;
      } else {
        digits += *p;
        if (afterPoint) --power;
      }
    }
    // Zeros after the point go; those of a whole number stay, so that one more digit
    // is worth less than half the last place.
    while (power < 0 && digits.back() == '0') {
      digits.pop_back();
      ++power;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.size() >= 18) continue;
    ++checked;
    const std::string below = oneLessInTheLastPlace(digits) + "9";
    ASSERT_TRUE(convertsTo(digits, power, (lowerBits & 1) == 0 ? lower : upper));
    ASSERT_TRUE(convertsTo(digits + "1", power - 1, upper));
    ASSERT_TRUE(convertsTo(below, power - 1, lower));
  }
  EXPECT_GT(checked, 10000);  // the sweep reaches midpoints, not only skipped ones
}

struct DigitsCase {
  float input;
  const char* digits;
  int exponent;
};

testing::AssertionResult hasDigits(float x, const std::string& digits, int exponent) {
  const Significand s = sixteenDigits(x);
  if (s.digits == digits && s.exponent == exponent) return testing::AssertionSuccess();
  return testing::AssertionFailure() << describe(x) << " gives " << s.digits << " x 10^" << s.exponent << ", expected "
                                     << digits << " x 10^" << exponent;
}

TEST(SixteenDigitsTest, GivesTheDigitsOfTheExactValue) {
  const DigitsCase cases[] = {
      {std::bit_cast<float>(0x00000001u), "1401298464324817", -45},  // the smallest subnormal
      {std::bit_cast<float>(0x00000002u), "2802596928649634", -45},
      {std::bit_cast<float>(0x007FFFFFu), "1175494210692441", -38},  // the largest subnormal
      {std::bit_cast<float>(0x00800000u), "1175494350822288", -38},  // the smallest normal
      {std::bit_cast<float>(0x7F7FFFFFu), "3402823466385289", 38},   // the largest single
      {1.0f, "1", 0},
      {-1.0f, "1", 0},  // the sign plays no part
      {0.1f, "1000000014901161", -1},
      {-0.1f, "1000000014901161", -1},
      {1.1920928955078125e-7f, "1192092895507812", -7},  // 2^-23: ...125 ties to even
      {1e16f, "1000000027256422", 16},
      {1e-38f, "9999999350456404", -39},
      {1e38f, "9999999680285692", 37},
      {16777218.0f, "16777218", 7},
      {10762.0f, "10762", 4},
      {0.0625f, "625", -2},
      {8388607.5f, "83886075", 6},
  };
  for (const DigitsCase& c : cases) EXPECT_TRUE(hasDigits(c.input, c.digits, c.exponent));
}

// The digits of std::to_chars, which writes the exact value of a double rounded half
// to even; a single converts to a double exactly.
testing::AssertionResult hasLibraryDigits(std::uint32_t bits) {
  const float x = std::bit_cast<float>(bits);
  char buffer[32];
  char* const end =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x), std::chars_format::scientific, 15).ptr;
  // d.ddddddddddddddde[+-]dd
  const std::string text(buffer, end);
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.back() == '0') digits.pop_back();
  return hasDigits(x, digits, std::atoi(text.c_str() + e + 1));
}

TEST(SixteenDigitsTest, MatchesTheLibraryNextToPowersOfTwoAndTen) {
  for (std::uint32_t field = 0; field < 255; ++field) {
    const std::uint32_t power = field << 23;
    for (std::uint32_t bits = power > 3 ? power - 3 : 1; bits <= power + 3; ++bits) {
      ASSERT_TRUE(hasLibraryDigits(bits));
    }
  }
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const std::string text = "1e" + std::to_string(exponent);
    const std::uint32_t nearest = bitsOf(std::strtof(text.c_str(), nullptr));
    for (std::uint32_t bits = nearest > 50 ? nearest - 50 : 1; bits <= nearest + 50; ++bits) {
      ASSERT_TRUE(hasLibraryDigits(bits));
    }
  }
}

TEST(SixteenDigitsTest, MatchesTheLibraryOnEvery997thSingle) {
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 997) ASSERT_TRUE(hasLibraryDigits(bits));
}

}  // namespace
}  // namespace solvarin
