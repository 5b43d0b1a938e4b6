#include "text/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "base/run_error.h"
#include "text/decimal.h"

namespace solvarin {

namespace {

std::size_t countArgument(int n) {
  if (n < 0) raiseRunError(RunError{code::badArgument});
  return static_cast<std::size_t>(n);
}

// Leading blanks before a number: space, tab and line feed, but not carriage return.
bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// 0-9, then A-Z in either case from 10 up; -1 for any other byte.
int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  const char u = upperCase(c);
  if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
  return -1;
}

// "&" numbers: &B binary, &H hexadecimal, &O or &Q octal, and & followed directly by
// a digit is octal too. The digits form an unsigned 16-bit number that is read as a
// signed one, so &HFFFF is -1; no digit, or more than 16 bits, reads as 0.
float radixValue(std::string_view s) {
  unsigned radix = 8;
  std::size_t i = 0;
  if (!s.empty()) {
    const char letter = upperCase(s[0]);
    if (letter == 'B') radix = 2;
    if (letter == 'H') radix = 16;
    if (letter == 'B' || letter == 'H' || letter == 'O' || letter == 'Q') i = 1;
  }
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (; i < s.size(); ++i) {
    const int digit = digitValue(s[i]);
    if (digit < 0 || static_cast<unsigned>(digit) >= radix) break;
    value = value * radix + static_cast<unsigned>(digit);
    if (value > 0xFFFFu) return 0.0f;
    anyDigit = true;
  }
  if (!anyDigit) return 0.0f;
  return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

// Takes an optional sign from the front of s: true when it is a minus.
bool takeSign(std::string_view& s) {
  if (s.empty() || (s[0] != '+' && s[0] != '-')) return false;
  const bool negative = s[0] == '-';
  s.remove_prefix(1);
  return negative;
}

// The digits of a mantissa, before and after an optional point, taken from the
// front of s.
struct Mantissa {
  std::string digits;
  int fractionDigits;
};

Mantissa takeMantissa(std::string_view& s) {
  Mantissa mantissa{std::string(), 0};
  const auto takeDigits = [&s, &mantissa] {
    std::size_t count = 0;
    while (count < s.size() && isDigit(s[count])) ++count;
    mantissa.digits.append(s.substr(0, count));
    s.remove_prefix(count);
    return static_cast<int>(count);
  };
  takeDigits();
  if (!s.empty() && s[0] == '.') {
    s.remove_prefix(1);
    mantissa.fractionDigits = takeDigits();
  }
  return mantissa;
}

// The exponent after E or D, in either case: 0 when there is no exponent letter;
// nothing (the whole value is 0) when the letter has no digit after its optional
// sign, or when the exponent passes 324 while its digits are read.
std::optional<int> takeExponent(std::string_view& s) {
  constexpr int kMaxExponent = 324;
  if (s.empty() || (upperCase(s[0]) != 'E' && upperCase(s[0]) != 'D')) return 0;
  s.remove_prefix(1);
  const bool negative = takeSign(s);
  if (s.empty() || !isDigit(s[0])) return std::nullopt;
  int exponent = 0;
  for (; !s.empty() && isDigit(s[0]); s.remove_prefix(1)) {
    exponent = exponent * 10 + (s[0] - '0');
    if (exponent > kMaxExponent) return std::nullopt;
  }
  return negative ? -exponent : exponent;
}

// [sign] digits [. digits] [E|D [sign] digits]; the first byte that does not fit ends
// the number. Limits that make the whole value 0: no digit, more than 18 digits,
// an exponent letter without a digit, an exponent past 324, or a scale (exponent
// less the fraction digits) outside -306 to 306.
float decimalValue(std::string_view s) {
  constexpr std::size_t kMaxDigits = 18;
  constexpr int kMaxScale = 306;

  const bool negative = takeSign(s);
  const Mantissa mantissa = takeMantissa(s);
  if (mantissa.digits.empty() || mantissa.digits.size() > kMaxDigits) return 0.0f;
  const std::optional<int> exponent = takeExponent(s);
  if (!exponent) return 0.0f;

  const int power = *exponent - mantissa.fractionDigits;
  if (power < -kMaxScale || power > kMaxScale) return 0.0f;
  const float magnitude = decimalToFloat(mantissa.digits, power);
  return negative ? -magnitude : magnitude;
}

// Fixed point when at most 16 digits follow the point (no 0 before the point below
// one); otherwise the first digit, a point and the rest, E, the exponent's sign and
// three digits. The count is of all sixteen digits, before their trailing zeros are
// dropped, so fixed point holds from 0.1 (exponent -1) to below 10^16: 0.0625 is
// 6.25E-002.
std::string significandText(const Significand& s) {
  constexpr int kMaxFixedDigits = 16;
  const bool fixedPoint = s.exponent >= -1 && s.exponent < kMaxFixedDigits;
  // The digits before the point, padded with zeros to the whole number's length.
  const std::size_t wholeDigits = fixedPoint ? static_cast<std::size_t>(s.exponent + 1) : 1;
  std::string text;
  for (std::size_t i = 0; i < std::max(wholeDigits, s.digits.size()); ++i) {
    if (i == wholeDigits) text += '.';
    text += i < s.digits.size() ? s.digits[i] : '0';
  }
  if (fixedPoint) return text;
  const int magnitude = s.exponent < 0 ? -s.exponent : s.exponent;
  text += 'E';
  text += s.exponent < 0 ? '-' : '+';
  text += '0';  // singles reach 10^-45 and 10^38: two digits are enough
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

// A single's sign bit, and its exponent field: all ones for an infinite or undefined
// value.
constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kExponentField = 0x7F800000u;

// The magnitude of a single, from its bits, when it is a whole number from 1 to
// below 2^24, the day counts. Its sixteen digits would give the same text, slower.
std::optional<std::uint32_t> smallWholeValue(std::uint32_t bits) {
  constexpr int kFractionBits = 23;
  constexpr int kFieldOfOne = 127;
  const int field = static_cast<int>((bits & kExponentField) >> kFractionBits);
  const int placesAfterPoint = kFieldOfOne + kFractionBits - field;
  if (field < kFieldOfOne || placesAfterPoint < 0) return std::nullopt;
  const std::uint32_t whole = (bits & ((1u << kFractionBits) - 1)) | (1u << kFractionBits);
  if ((whole & ((1u << placesAfterPoint) - 1)) != 0) return std::nullopt;
  return whole >> placesAfterPoint;
}

}  // namespace

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Text leftText(std::string_view s, int n) { return Text(s.substr(0, countArgument(n))); }

Text midText(std::string_view s, int start, int n) {
  if (start < 1) raiseRunError(RunError{code::badArgument});
  const std::size_t count = countArgument(n);
  const auto offset = static_cast<std::size_t>(start - 1);
  if (offset >= s.size()) return Text();
  return Text(s.substr(offset, count));
}

Text rightText(std::string_view s, int n) {
  const std::size_t count = countArgument(n);
  if (count >= s.size()) return Text(s);
  return Text(s.substr(s.size() - count));
}

bool textEquals(std::string_view a, std::string_view b) { return a == b; }

float numericValue(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size() && isLeadingBlank(s[start])) ++start;
  s.remove_prefix(start);
  if (!s.empty() && s[0] == '&') return radixValue(s.substr(1));
  return decimalValue(s);
}

Text numberText(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  if ((bits & kExponentField) == kExponentField) raiseRunError(RunError{code::undefinedNumber});
  if ((bits & ~kSignBit) == 0) return " 0 ";
  Text text = (bits & kSignBit) != 0 ? "-" : " ";
  if (const std::optional<std::uint32_t> whole = smallWholeValue(bits & ~kSignBit)) {
    text += std::to_string(*whole);
  } else {
    text += significandText(sixteenDigits(x));
  }
  return text + " ";
}

}  // namespace solvarin
