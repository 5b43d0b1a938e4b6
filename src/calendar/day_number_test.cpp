#include "calendar/day_number.h"

#include <gtest/gtest.h>

namespace solvarin {
namespace {

struct DayNumberCase {
  DateParts date;
  float expected;
};

TEST(DayNumberTest, GivesTheJulianDayNumberOfGregorianDates) {
  const DayNumberCase cases[] = {
      {{7, 15, 1970}, 2440783},
      {{1, 1, 2000}, 2451545},
      {{2, 29, 2000}, 2451545 + 59},
      {{3, 1, 2000}, 2451545 + 60},
      {{2, 28, 1900}, 2415079},
      {{3, 1, 1900}, 2415080},  // 1900 is not a leap year
      {{12, 31, 1999}, 2451544},
      {{12, 22, 2026}, 2461397},
      {{1, 1, 1}, 1721426},
      {{12, 31, 9999}, 5373484},
      // Malformed dates are computed as written: month 13 is the January after
      // (a = 0), day 0 is the day before day 1, day 45 runs into the next month.
      {{13, 1, 1970}, 2440953},
      {{1, 1, 1971}, 2440953},
      {{7, 0, 1970}, 2440768},
      {{13, 45, 1970}, 2440997},
  };
  for (const DayNumberCase& c : cases) {
    EXPECT_EQ(dayNumber(c.date), c.expected) << c.date.month << "/" << c.date.day << "/" << c.date.year;
  }
}

TEST(DayNumberTest, CountsDaysEitherWayRound) {
  const float birth = dayNumber({7, 15, 1970});
  const float today = dayNumber({1, 1, 2000});
  EXPECT_EQ(daysBetween(birth, today), 10762);
  EXPECT_EQ(daysBetween(today, birth), 10762);
  EXPECT_EQ(daysBetween(today, today), 0);
}

}  // namespace
}  // namespace solvarin
