#include "check/report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calendar/today.h"
#include "input/drop_file.h"
#include "platform/paths.h"
#include "preview/preview.h"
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

bool endsWithName(std::string_view path, std::string_view name) {
  return path.size() >= name.size() && equalIgnoringCase(path.substr(path.size() - name.size()), name);
}

namespace {

// The time the run was told the drop file of that name was written, when it asked.
std::optional<FileTime> timeAsked(const CheckingPlatform& run, std::string_view name) {
  for (const TimeAsked& asked : run.timesAsked) {
    if (endsWithName(asked.path, name)) return asked.time;
  }
  return std::nullopt;
}

}  // namespace

void dropFileTimes(Report& report, const CheckingPlatform& run, const UsedFile* read) {
  const std::optional<FileTime> tribbs = timeAsked(run, kTribbsFileName);
  const std::optional<FileTime> door = timeAsked(run, kDoorFileName);
  if (!tribbs || !door || read == nullptr) return;
  report.fact("Both drop files are there", std::string(kTribbsFileName) + " written " + isoDateTimeText(*tribbs) +
                                               ", " + std::string(kDoorFileName) + " written " +
                                               isoDateTimeText(*door));
  const std::string_view chosen = endsWithName(read->path, kDoorFileName) ? kDoorFileName : kTribbsFileName;
  report.line("  a run reads " + std::string(chosen) + ": " + std::string(kLaterDropFileRule));
}

// A board writes the drop file for each caller just before it runs the door: one
// from before yesterday, or from after today, is likely some other caller's.
void dropFileAge(Report& report, Platform& system, const RunRecord& record) {
  if (!record.today || !record.drop) return;
  const std::optional<FileTime> written = system.writtenAt(record.drop->path);
  if (!written) return;
  const float writtenOn = dayNumber(todayParts(written->date));
  const float today = dayNumber(todayParts(*record.today));
  const std::string when = "the drop file a run reads was written " + isoDateTimeText(*written) + ", ";
  if (writtenOn > today) {
    report.warning(when + "after today (" + isoDateText(*record.today) +
                   "): is the clock right, and is it this caller's?");
  } else if (today - writtenOn >= 2) {
    report.warning(when + "more than a day before today (" + isoDateText(*record.today) +
                   "): is it this caller's? A board writes it for each caller before it runs the door");
  }
}

void countFacts(Report& report, const RunRecord& record) {
  const float birth = dayNumber(*record.birth);
  const float today = dayNumber(todayParts(*record.today));
  if (birth > today) report.warning("the birth date is after today; the count is the days until it");
  if (birth == today) {
    report.warning(
        "the birth date is today, so the count is 0 days; a board that writes today's date in place "
        "of the birth date counts 0 for every caller");
  }
  report.fact("Count", plainNumber(*record.daysOld) + " days");
}

void standardOutputFact(Report& report, const CheckingPlatform& run) {
  if (!run.standardOutput) return;
  report.fact("Standard output", "the greeting in ANSI colours (" + std::to_string(run.standardOutput->size()) +
                                     " bytes), after the display files; no clear-screen or cursor codes");
}

void greeting(Report& report, std::string_view written) {
  report.line("");
  report.line("The display file as the caller will see it:");
  const std::string shown = renderDisplayFile(written, false);
  std::size_t start = 0;
  while (start < shown.size()) {
    const std::size_t end = shown.find('\n', start);
    report.line("  " + shown.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace solvarin
