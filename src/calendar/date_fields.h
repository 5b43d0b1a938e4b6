#pragma once

#include <string_view>

namespace solvarin {

// The month and the day of a date text, MM/DD/YY, MM/DD/YYYY or the clock's
// MM-DD-YYYY: the numbers its first two characters and its two from position 4
// read as, with no range test (see numericValue).
struct MonthAndDay {
  float month;
  float day;
};

MonthAndDay monthAndDay(std::string_view dateText);

}  // namespace solvarin
