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

}  // namespace

bool holdsDoorFileDate(std::string_view line) {
  // After the month "/" or "-"; the month and the day are read without it.
  const MonthAndDay parts = monthAndDay(line);
  return line.size() > 2 && (line[2] == '/' || line[2] == '-') && parts.month >= 1 && parts.month <= 12 &&
         parts.day >= 1 && parts.day <= 31;
}

std::optional<DropRecord> readDoorFile(Platform& platform, FileHandle file, OpenedDropFile& opened) {
  LineReader reader(platform, file);
  DropRecord record;
  for (int number = 1; number <= kDoorBirthDateLine; ++number) {
    const std::optional<Text> line = reader.readLine();
    if (!line) return std::nullopt;
    if (number == kNameLine) record.callerName = *line;
    if (number >= kDoorBirthDateLine - 1) opened.lastRead[number - (kDoorBirthDateLine - 1)] = *line;
  }
  record.birthDateText = opened.lastRead[1];
  record.birthDateField = "line " + std::to_string(kDoorBirthDateLine);
  if (!holdsDoorFileDate(record.birthDateText)) return std::nullopt;
  useSlashes(record.birthDateText);
  return record;
}

}  // namespace solvarin
