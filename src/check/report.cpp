#include "check/report.h"

#include <algorithm>
#include <cmath>

#include "calendar/today.h"
#include "text/text.h"

namespace solvarin {

namespace {

// Whether the value is a whole number from 0 to `high` (at most 9999).
bool isWholeUpTo(float value, int high) {
  return value >= 0 && value <= static_cast<float>(high) && static_cast<float>(static_cast<int>(value)) == value;
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

std::string plainNumber(float value) {
  if (!std::isfinite(value)) return "not a number";
  const std::string text = numberText(value);
  return text.substr(text.front() == ' ' ? 1 : 0, text.size() - (text.front() == ' ' ? 2 : 1));
}

std::string dateText(const DateParts& date) {
  if (isWholeUpTo(date.year, 9999) && isWholeUpTo(date.month, 99) && isWholeUpTo(date.day, 99)) {
    return isoDateText(
        CalendarDate{static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day)});
  }
  return "month " + plainNumber(date.month) + ", day " + plainNumber(date.day) + ", year " + plainNumber(date.year);
}

const UsedFile* firstUse(const CheckingPlatform& run, FileRole role) {
  const auto use =
      std::find_if(run.files.begin(), run.files.end(), [role](const UsedFile& file) { return file.role == role; });
  return use == run.files.end() ? nullptr : &*use;
}

const UsedFile* lastUse(const CheckingPlatform& run, FileRole role) {
  const auto use =
      std::find_if(run.files.rbegin(), run.files.rend(), [role](const UsedFile& file) { return file.role == role; });
  return use == run.files.rend() ? nullptr : &*use;
}

std::string reasonText(const UsedFile* use, const RunError& failure) {
  if (use != nullptr && !use->reason.empty()) return use->reason;
  switch (failure.code) {
    case code::inputPastEnd: return "the file ends before the last item a run reads (run error 62)";
    case code::outOfMemory: return "out of memory (run error 7)";
    case code::undefinedNumber: return "the count is not a number (run error 6)";
    default: return "run error " + std::to_string(failure.code);
  }
}

void consoleLines(Report& report, const CheckingPlatform& run) {
  report.line("A board run shows on the console:");
  for (const std::string& line : run.consoleLines) report.line(line.empty() ? "  (empty line)" : "  " + line);
}

}  // namespace solvarin
