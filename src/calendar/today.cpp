#include "calendar/today.h"

#include "calendar/date_fields.h"
#include "text/text.h"

namespace solvarin {

namespace {

std::string zeroPadded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

std::string systemDateText(CalendarDate date) {
  return zeroPadded(date.month, 2) + "-" + zeroPadded(date.day, 2) + "-" + zeroPadded(date.year, 4);
}

std::string isoDateText(CalendarDate date) {
  return zeroPadded(date.year, 4) + "-" + zeroPadded(date.month, 2) + "-" + zeroPadded(date.day, 2);
}

std::string isoDateTimeText(const FileTime& time) {
  return isoDateText(time.date) + " " + zeroPadded(time.hour, 2) + ":" + zeroPadded(time.minute, 2) + ":" +
         zeroPadded(time.second, 2);
}

DateParts todayParts(CalendarDate today) {
  const std::string text = systemDateText(today);
  const MonthAndDay parts = monthAndDay(text);
  return DateParts{parts.month, parts.day, numericValue(rightText(text, 4))};
}

}  // namespace solvarin
