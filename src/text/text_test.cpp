#include "text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/run_error.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

TEST(SubstringTest, TakesPositionsFromOneAndStopsAtTheEnds) {
  EXPECT_EQ(midText("7/15/70", 3, 1), "1");
  EXPECT_EQ(midText("07", 3, 1), "");  // start past the end
  EXPECT_EQ(midText("07/15/70", 4, 2), "15");
  EXPECT_EQ(midText("07/1", 4, 2), "1");  // fewer when the text ends sooner
  EXPECT_EQ(leftText("7", 2), "7");
  EXPECT_EQ(leftText("07/15/70", 0), "");
  EXPECT_EQ(rightText("", 2), "");
  EXPECT_EQ(rightText("07/15/1970", 4), "1970");
}

TEST(SubstringTest, NegativeCountsAndStartsBelowOneAreRunError5) {
  for (const auto& call : {+[] { leftText("ab", -1); }, +[] { rightText("ab", -1); }, +[] { midText("ab", 0, 1); },
                           +[] { midText("ab", 1, -1); }}) {
    EXPECT_EQ(testing::raisedCode([&] { call(); }), 5);
  }
}

TEST(TextEqualsTest, ComparesLengthAndBytes) {
  EXPECT_TRUE(textEquals("/", "/"));
  EXPECT_FALSE(textEquals("/", "/ "));
  EXPECT_FALSE(textEquals("a", "A"));
}

struct NumericCase {
  const char* input;
  float expected;
};

TEST(NumericValueTest, FollowsEveryRule) {
  const NumericCase cases[] = {
      {"07", 7.0f},
      {"7/", 7.0f},
      {" 7", 7.0f},
      {"\t\n 7", 7.0f},
      {"\r7", 0.0f},
      {"-7", -7.0f},
      {"+7", 7.0f},
      {"/7", 0.0f},
      {"", 0.0f},
      {"0 ", 0.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {".", 0.0f},
      {"1 2", 1.0f},
      {"1995", 1995.0f},
      {"1E", 0.0f},
      {"1E+", 0.0f},
      {"12DEC", 0.0f},
      {"1e5", 100000.0f},
      {"1D2", 100.0f},
      {"2.5E-1", 0.25f},
      {"1E-5", 1e-5f},
      {"- 7", 0.0f},
      {"+-7", 0.0f},
      {"7-", 7.0f},
      {"1.5.5", 1.5f},
      {"E5", 0.0f},
      // 18 digits are allowed, 19 are not, leading zeros included.
      {"123456789012345678", 123456789012345678.0f},
      {"0000000000000000001", 0.0f},
      {"1.00000000000000000", 1.0f},
      // Exponent limits: past 324 while reading, or a scale outside -306..306.
      {"1E306", std::numeric_limits<float>::infinity()},
      {"1E307", 0.0f},
      {"1E-306", 0.0f},
      {"1E-307", 0.0f},
      {"1.0E307", std::numeric_limits<float>::infinity()},  // scale 306: inside
      {"1E0325", 0.0f},
      {"1E-45", 1.4e-45f},
      {"1E-46", 0.0f},
      // Radix forms: 16 bits read as a signed number.
      {"&HFFFF", -1.0f},
      {"&hff", 255.0f},
      {"&H7FFF", 32767.0f},
      {"&H8000", -32768.0f},
      {"&H10000", 0.0f},
      {"&H", 0.0f},
      {"&B101", 5.0f},
      {"&B102", 2.0f},
      {"&O17", 15.0f},
      {"&Q17", 15.0f},
      {"&17", 15.0f},
      {"&18", 1.0f},
      {"&177777", -1.0f},
      {"&", 0.0f},
      {"&-1", 0.0f},
      {"& 1", 0.0f},
      {"&HZ", 0.0f},
      {"  &H10", 16.0f},
  };
  for (const NumericCase& c : cases) {
    const float value = numericValue(c.input);
    EXPECT_TRUE(value == c.expected && std::signbit(value) == std::signbit(c.expected))
        << "numericValue(\"" << c.input << "\") = " << value << ", expected " << c.expected;
  }
}

struct NumberTextCase {
  float input;
  const char* expected;
};

TEST(NumberTextTest, WritesSixteenDigitsOfTheStoredValue) {
  const NumberTextCase cases[] = {
      {10762.0f, " 10762 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {-12.0f, "-12 "},
      {0.5f, " .5 "},
      {-0.5f, "-.5 "},
      {0.1f, " .1000000014901161 "},
      {1.5f, " 1.5 "},
      {2451545.0f, " 2451545 "},
      {16777216.0f, " 16777216 "},
      {1e15f, " 999999986991104 "},  // whole and below 10^16: every digit
      {1e16f, " 1.000000027256422E+016 "},
      {3.0e20f, " 3.000000060122632E+020 "},
      {0.0625f, " 6.25E-002 "},  // the form counts all sixteen digits, zeros included
      {0.09375f, " 9.375E-002 "},
      {0.099999994f, " 9.999999403953552E-002 "},  // the single just below 0.1
      {0.125f, " .125 "},
      {0.05f, " 5.000000074505806E-002 "},
      {1.1920928955078125e-7f, " 1.192092895507812E-007 "},  // a tie, rounded to even
      {-1.1920928955078125e-7f, "-1.192092895507812E-007 "},
      {1.4e-45f, " 1.401298464324817E-045 "},
      {8388607.5f, " 8388607.5 "},
      {std::numeric_limits<float>::max(), " 3.402823466385289E+038 "},
  };
  for (const NumberTextCase& c : cases) {
    EXPECT_EQ(numberText(c.input), c.expected) << "numberText(" << c.input << ")";
  }
}

TEST(NumberTextTest, InfiniteOrUndefinedIsRunError6) {
  for (const float x : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(testing::raisedCode([&] { numberText(x); }), 6) << x;
  }
}

}  // namespace
}  // namespace solvarin
