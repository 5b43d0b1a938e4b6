#pragma once

// Exact conversions between decimal numbers and singles, in integer arithmetic
// alone: every build gets the same bits, with or without a C library.

#include <string>
#include <string_view>

namespace solvarin {

// digits x 10^power, rounded once to the nearest single, a tie to the one whose
// last bit is 0. Too large is +infinity; too small is the nearest subnormal, or 0.
// digits: 1 to 18 of '0'-'9', leading zeros allowed; power: -306 to 306.
float decimalToFloat(std::string_view digits, int power);

// A decimal value d.ddd x 10^exponent, its digits neither starting nor ending in 0.
struct Significand {
  std::string digits;
  int exponent;
};

// The first sixteen significant digits of the exact value of x's magnitude, the
// last rounded half to even from the digits after it. x is finite and not zero.
Significand sixteenDigits(float x);

}  // namespace solvarin
