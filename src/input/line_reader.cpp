#include "input/line_reader.h"

#include <algorithm>
#include <string_view>

namespace solvarin {

namespace {

constexpr char kCR = ByteSource::kCR;
constexpr char kLF = ByteSource::kLF;

bool endsLine(char c) { return c == kCR || c == kLF || c == ByteSource::kEndOfFileMark; }

}  // namespace

std::optional<Text> LineReader::readLine() {
  if (source_.peek() == ByteSource::kEnd) return std::nullopt;
  Text line;
  // Whole runs of the buffer at a time, up to the line end or the end of the file.
  while (source_.peek() != ByteSource::kEnd) {
    const std::string_view run = source_.buffered();
    const char* stop = run.data();
    while (stop != run.data() + run.size() && !endsLine(*stop)) ++stop;
    const auto length = static_cast<std::size_t>(stop - run.data());
    line.append(run.data(), std::min(length, ByteSource::kBoardTextLength - line.size()));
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

}  // namespace solvarin
