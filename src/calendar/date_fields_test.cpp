#include "calendar/date_fields.h"

#include <gtest/gtest.h>

namespace solvarin {
namespace {

TEST(DateFieldsTest, ReadsTheMonthAndTheDayByPosition) {
  struct FieldsCase {
    const char* text;
    float month;
    float day;
  };
  const FieldsCase cases[] = {
      {"07/15/70", 7, 15}, {"07/15/1970", 7, 15}, {"03-05-1996", 3, 5}, {"13/45/70", 13, 45},     {"7/15/70", 7, 5},
      {"07/5/70", 7, 5},   {"Y", 0, 0},           {"", 0, 0},           {".5/.1/70", 0.5f, 0.1f},
  };
  for (const FieldsCase& c : cases) {
    const MonthAndDay parts = monthAndDay(c.text);
    EXPECT_EQ(parts.month, c.month) << c.text;
    EXPECT_EQ(parts.day, c.day) << c.text;
  }
}

}  // namespace
}  // namespace solvarin
