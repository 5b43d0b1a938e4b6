#pragma once

// The text and number rules the date fields and the greeting depend on. A text is a
// sequence of 8-bit characters with its length; positions count from 1.

#include <string>
#include <string_view>

namespace solvarin {

using Text = std::string;

// The first n characters; all of s when n is at least its length. A negative n is
// run error 5.
Text leftText(std::string_view s, int n);
// Up to n characters from position `start`; empty when `start` is past the end.
// A start below 1 or a negative n is run error 5.
Text midText(std::string_view s, int start, int n);
// The last n characters; all of s when n is at least its length.
Text rightText(std::string_view s, int n);

// Same length and same bytes; upper and lower case differ.
bool textEquals(std::string_view a, std::string_view b);

// The value of the number at the start of s, rounded once to single precision.
// Never fails: anything that is not a number reads as 0.
float numericValue(std::string_view s);

// The number as the greeting shows it: a sign position, the digits, one space after.
// An infinite or undefined value is run error 6.
Text numberText(float x);

}  // namespace solvarin
