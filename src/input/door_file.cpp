#include "input/door_file.h"

#include <algorithm>
#include <string_view>

namespace solvarin {

namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr char kCR = '\r';
constexpr char kLF = '\n';

constexpr int kNameLine = 10;
constexpr int kBirthDateLine = 32;

bool endsLine(char c) { return c == kCR || c == kLF || c == ByteSource::kEndOfFileMark; }

// "-" stands for "/" at the two places the birth-date rules look for one: after the
// month, and after the day of a four-digit year.
void useSlashes(Text& date) {
  for (const std::size_t separator : {std::size_t{2}, std::size_t{5}}) {
    if (separator < date.size() && date[separator] == '-') date[separator] = '/';
  }
}

bool holdsDate(std::string_view date) {
  const float month = numericValue(leftText(date, 2));
  const float day = numericValue(midText(date, 4, 2));
  return looksLikeDate(date) && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

std::optional<Text> LineReader::readLine() {
  if (source_.peek() == ByteSource::kEnd) return std::nullopt;
  Text line;
  // Whole runs of the buffer at a time, up to the line end or the end of the file.
  while (source_.peek() != ByteSource::kEnd) {
    const std::string_view run = source_.buffered();
    const char* const stop = std::find_if(run.data(), run.data() + run.size(), endsLine);
    const auto length = static_cast<std::size_t>(stop - run.data());
    line.append(run.data(), std::min(length, kMaxLineLength - line.size()));
    source_.take(length);
    if (length != run.size()) break;
  }
  const int end = source_.peek();
  if (end == kLF) {
    source_.skip();
  } else if (end == kCR) {
    source_.skip();
    if (source_.peek() == kLF) source_.skip();
  }
  return line;
}

std::optional<DropRecord> readDoorFile(Platform& platform, FileHandle file) {
  LineReader reader(platform, file);
  DropRecord record;
  for (int number = 1; number <= kBirthDateLine; ++number) {
    const std::optional<Text> line = reader.readLine();
    if (!line) return std::nullopt;
    if (number == kNameLine) record.callerName = *line;
    if (number == kBirthDateLine) {
      record.birthDateText = *line;
      record.birthDateField = "line " + std::to_string(kBirthDateLine);
    }
  }
  useSlashes(record.birthDateText);
  if (!holdsDate(record.birthDateText)) return std::nullopt;
  return record;
}

}  // namespace solvarin
