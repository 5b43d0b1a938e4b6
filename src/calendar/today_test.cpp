/*
 * Checks the date texts and todayParts against one table of expected values; the year 987 shows
 * that texts pad it to 0987 while the parts keep the plain number.
 */
#include "calendar/today.h"

#include <gtest/gtest.h>

namespace solvarin {
namespace {

struct TodayCase {
  CalendarDate date;
  const char* text;
  const char* iso;
  DateParts parts;
};

TEST(TodayTest, FormsTheDateTextAndSplitsIt) {
  const TodayCase cases[] = {
      {{1996, 3, 5}, "03-05-1996", "1996-03-05", {3, 5, 1996}},
      {{1999, 12, 31}, "12-31-1999", "1999-12-31", {12, 31, 1999}},
      {{2000, 1, 1}, "01-01-2000", "2000-01-01", {1, 1, 2000}},
      {{987, 6, 7}, "06-07-0987", "0987-06-07", {6, 7, 987}},
  };
  for (const TodayCase& c : cases) {
    EXPECT_EQ(systemDateText(c.date), c.text);
    EXPECT_EQ(isoDateText(c.date), c.iso);
    // Hour 9, minute 5 and second 0 have one digit each, so the expected 09:05:00 shows that each
    // is padded to two.
    EXPECT_EQ(isoDateTimeText(FileTime{0, 0, c.date, 9, 5, 0}), std::string(c.iso) + " 09:05:00");
    const DateParts parts = todayParts(c.date);
    EXPECT_EQ(parts.month, c.parts.month) << c.text;
    EXPECT_EQ(parts.day, c.parts.day) << c.text;
    EXPECT_EQ(parts.year, c.parts.year) << c.text;
  }
}

}  // namespace
}  // namespace solvarin
