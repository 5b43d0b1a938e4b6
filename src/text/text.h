#pragma once

// The text and number rules the date fields and the greeting depend on. A text is a
// sequence of 8-bit characters with its length; positions count from 1.
//
// Every number in the program is a float, a single, on purpose: a value is rounded
// to single precision each time it is stored, and the day counts and the number
// text are exact only that way (numberText shows the digits of the stored binary
// value: 0.1 shows as .1000000014901161; a double would show other digits, and
// other counts where a value rounds). Arithmetic between two stores may be wider.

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

// The byte rules the numbers and the paths share: a decimal digit is 0 to 9; upper
// case turns a to z into A to Z and leaves every other byte as it is.
bool isDigit(char c);
char upperCase(char c);

// Same length and same bytes; upper and lower case differ.
bool textEquals(std::string_view a, std::string_view b);

// The value of the number at the start of s, rounded once to single precision.
// Never fails: anything that is not a number reads as 0.
float numericValue(std::string_view s);

// The number as the greeting shows it: a sign position, the digits, one space after.
// An infinite or undefined value is run error 6.
Text numberText(float x);

}  // namespace solvarin
