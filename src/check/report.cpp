#include "check/report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calendar/today.h"
#include "input/door_file.h"
#include "input/drop_file.h"
#include "platform/paths.h"
#include "preview/preview.h"
#include "text/text.h"

namespace solvarin {

using namespace std::string_view_literals;

namespace {

// Whether the value is a whole number from 0 to `high` (at most 9999).
bool isWholeUpTo(float value, int high) {
  return value >= 0 && value <= static_cast<float>(high) && static_cast<float>(static_cast<int>(value)) == value;
}

}  // namespace

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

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
  return joined(
      {"month ", plainNumber(date.month), ", day ", plainNumber(date.day), ", year ", plainNumber(date.year)});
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

void dropFileTimes(Report& report, Platform& system, const RunRecord& record) {
  if (!record.config || record.dropFile.kind == nullptr) return;
  // The times a run compares, as the system gives them: a run asks for the next
  // kind's only when the one before has a time, and they are told only when all have.
  std::string times;
  for (const DropFileKind& kind : kDropFileKinds) {
    const std::optional<FileTime> time = system.writtenAt(joined({record.config->dropDir, kind.fileName}));
    if (!time) return;
    if (!times.empty()) times += ", ";
    times += kind.fileName;
    times += " written ";
    times += isoDateTimeText(*time);
  }
  report.fact("Both drop files are there", times);
  report.line(joined({"  a run reads "sv, record.dropFile.kind->fileName, ": "sv, kLaterDropFileRule}));
}

std::string rejectionText(const DropFileKind& kind) {
  // Items are tested each for a "/" as its third character, the one line for a date.
  const bool items = kind.layout == DropFileLayout::items;
  std::string text = "no birth date in it (";
  text += kind.fileName;
  text += items ? ": neither item " : ": line ";
  text += std::to_string(kind.firstDatePlace);
  if (items) {
    text += " nor item ";
    text += std::to_string(kind.lastDatePlace);
  }
  text += items ? " has \"/\" as its third character)" : " holds no month and day)";
  return text;
}

void birthDateQuirks(Report& report, const RunRecord& record) {
  if (!record.drop || !record.birth) return;
  const DateParts& birth = *record.birth;
  // DOOR.SYS's "-" is read as "/".
  if (record.dropFile.kind == &kDoorFile && record.drop->birthDateText == "01/01/1971") {
    report.warning(
        "Talisman, Envy, ViSiON/3 and older Magicka write 01-01-1971 for every caller, so every count is the same: "
        "they keep no birth date (a newer Magicka writes the real one)");
  }
  if (record.drop->birthDateText == "01/01/00") {
    report.warning(
        "Synchronet 3.20d and later write 01/01/00 for a user with no birth date: set it, and have new users asked "
        "for it");
  }
  if (birth.month > 12 && birth.day <= 12) {
    report.warning(
        "month above 12: written day first? Synchronet up to 3.18b does so when set to European dates: turn them "
        "off");
  }
}

void rejectedDoorFileQuirks(Report& report, const RunRecord& record) {
  if (record.dropFile.kind != &kDoorFile) return;
  const Text& line31 = record.dropFile.lastRead[0];
  const Text& line32 = record.dropFile.lastRead[1];
  bool isDayNumber = line32.size() == 7;
  for (const char c : line32) isDayNumber = isDayNumber && isDigit(c);
  if (isDayNumber) {
    report.warning("DOOR.SYS line 32 is a 7-digit number: Mystic's day number, where a run needs MM/DD/YY");
  }
  if (holdsDoorFileDate(line31)) {
    report.warning("DOOR.SYS line 31 holds a date: a layout one line short? Have the board write the 52-line DOOR.SYS");
  }
}

// A board writes the drop file for each caller just before it runs the door: one
// from before yesterday, or from after today, is likely some other caller's.
void dropFileAge(Report& report, Platform& system, const RunRecord& record) {
  if (!record.today || !record.drop) return;
  const std::optional<FileTime> written = system.writtenAt(record.drop->path);
  if (!written) return;
  const float writtenOn = dayNumber(todayParts(written->date));
  const float today = dayNumber(todayParts(*record.today));
  std::string_view when;
  if (writtenOn > today) {
    when = "after today (";
  } else if (today - writtenOn >= 2) {
    when = "more than a day before today (";
  } else {
    return;
  }
  report.warning(joined(
      {"the drop file a run reads was written ", isoDateTimeText(*written), ", ", when, isoDateText(*record.today),
       writtenOn > today ? "): is the clock right, and is it this caller's?"
                         : "): is it this caller's? A board writes it for each caller before it runs the door"}));
}

void countFacts(Report& report, const RunRecord& record) {
  const float birth = dayNumber(*record.birth);
  const DateParts now = todayParts(*record.today);
  const float today = dayNumber(now);
  if (birth > today) {
    report.warning("the birth date is after today; the count is the days until it");
  } else if (birth == today) {
    report.warning(
        "the birth date is today, so the count is 0 days; a board that writes today's date in place "
        "of the birth date counts 0 for every caller");
  } else if (birth > dayNumber(DateParts{now.month, now.day, now.year - 1})) {
    // After the same day a year before (a leap day's is the day after 28 February).
    report.warning(
        "born less than a year before today: a sign-up date? ENiGMA 1/2 writes that if its new-user form has no "
        "birth date: add one");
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
