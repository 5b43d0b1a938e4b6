#include "input/door_file.h"

#include <string_view>

#include "calendar/date_fields.h"
#include "input/line_reader.h"

namespace solvarin {

namespace {

constexpr int kNameLine = 10;

// "-" stands for "/" at the two places the birth-date rules look for one: after the
// month, and after the day of a four-digit year.
void useSlashes(Text& date) {
  for (const std::size_t separator : {std::size_t{2}, std::size_t{5}}) {
    if (separator < date.size() && date[separator] == '-') date[separator] = '/';
  }
}

bool holdsDate(std::string_view date) {
  const MonthAndDay parts = monthAndDay(date);
  return looksLikeDate(date) && parts.month >= 1 && parts.month <= 12 && parts.day >= 1 && parts.day <= 31;
}

}  // namespace

std::optional<DropRecord> readDoorFile(Platform& platform, FileHandle file) {
  LineReader reader(platform, file);
  DropRecord record;
  for (int number = 1; number <= kDoorBirthDateLine; ++number) {
    const std::optional<Text> line = reader.readLine();
    if (!line) return std::nullopt;
    if (number == kNameLine) record.callerName = *line;
    if (number == kDoorBirthDateLine) {
      record.birthDateText = *line;
      record.birthDateField = "line " + std::to_string(kDoorBirthDateLine);
    }
  }
  useSlashes(record.birthDateText);
  if (!holdsDate(record.birthDateText)) return std::nullopt;
  return record;
}

bool holdsDoorFileDate(Text line) {
  useSlashes(line);
  return holdsDate(line);
}

}  // namespace solvarin
