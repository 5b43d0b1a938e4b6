#include "calendar/day_number.h"

#include <cmath>

namespace solvarin {

namespace {

// Every stored value is single precision; sums, products and quotients are formed
// in double before the floor is taken.
double wide(float x) { return static_cast<double>(x); }
float stored(double x) { return static_cast<float>(x); }

}  // namespace

// Fliegel and Van Flandern's formula, step by step as it is written. `a` is -1 for
// January and February and 0 for the other months, so that the year is counted
// from March and the leap day falls at its end.
float dayNumber(DateParts date) {
  const double month = wide(date.month);
  const double year = wide(date.year);
  const float a = stored(std::floor((month - 14.0) / 12.0 + 0.99999));
  float j = stored(std::floor((year + 4800.0 + wide(a)) * 1461.0 / 4.0));
  j = stored(wide(j) + std::floor((month - 2.0 - 12.0 * wide(a)) * 367.0 / 12.0));
  const float century = stored(std::floor((year + 4900.0 + wide(a)) / 100.0));
  j = stored(wide(date.day) + wide(j) - 32075.0 - std::floor(3.0 * wide(century) / 4.0));
  return j;
}

float daysBetween(float first, float second) { return stored(std::fabs(wide(second) - wide(first))); }

}  // namespace solvarin
