#include "input/door_file.h"

#include <algorithm>
#include <string_view>

namespace solvarin {

namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr char kEndOfFileMark = '\x1A';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

constexpr int kNameLine = 10;
constexpr int kBirthDateLine = 32;

bool endsLine(char c) { return c == kCR || c == kLF || c == kEndOfFileMark; }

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
  return textEquals(midText(date, 3, 1), "/") && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

int LineReader::peek() {
  if (ended_) return kEnd;
  if (position_ == filled_) {
    filled_ = platform_.readBytes(file_, buffer_.data(), buffer_.size());
    position_ = 0;
    if (filled_ == 0) ended_ = true;
  }
  // Once the end is reached it stays reached: nothing after a Ctrl-Z is ever read.
  if (ended_ || buffer_[position_] == kEndOfFileMark) {
    ended_ = true;
    return kEnd;
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

std::optional<Text> LineReader::readLine() {
  if (peek() == kEnd) return std::nullopt;
  Text line;
  // Whole runs of the buffer at a time, up to the line end or the end of the file.
  while (peek() != kEnd) {
    const char* const begin = buffer_.data() + position_;
    const char* const filledEnd = buffer_.data() + filled_;
    const char* const stop = std::find_if(begin, filledEnd, endsLine);
    line.append(begin, std::min(static_cast<std::size_t>(stop - begin), kMaxLineLength - line.size()));
    position_ += static_cast<std::size_t>(stop - begin);
    if (position_ != filled_) break;
  }
  const int end = peek();
  if (end == kLF) {
    skip();
  } else if (end == kCR) {
    skip();
    if (peek() == kLF) skip();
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
    if (number == kBirthDateLine) record.birthDateText = *line;
  }
  useSlashes(record.birthDateText);
  if (!holdsDate(record.birthDateText)) return std::nullopt;
  return record;
}

}  // namespace solvarin
