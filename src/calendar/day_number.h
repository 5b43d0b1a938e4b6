#pragma once

namespace solvarin {

// A calendar date as three reals, whole numbers in normal use. A malformed birth
// date may give a month of 13 or a day of 45: they are taken as they are.
struct DateParts {
  float month;
  float day;
  float year;
};

// The day number of a date on one continuous scale: for a Gregorian date, its
// Julian Day Number (1 January 2000 is 2451545).
float dayNumber(DateParts date);

// The number of days between two day numbers, whichever is later.
float daysBetween(float first, float second);

}  // namespace solvarin
