#include "check/report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calendar/today.h"
#include "input/door_file.h"
#include "input/drop_file.h"
#include "input/line_reader.h"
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
  if (!record.config || record.dropKind == nullptr) return;
  // The times a run compares, as the system gives them: a run asks for the next
  // kind's only when the one before has a time, and they are told only when all have.
  std::string times;
  for (const DropFileKind& kind : kDropFileKinds) {
    const std::optional<FileTime> time = system.writtenAt(joined({record.config->dropDir, kind.fileName}));
    if (!time) return;
    times += joined({times.empty() ? "" : ", ", kind.fileName, " written ", isoDateTimeText(*time)});
  }
  report.fact("Both drop files are there", times);
  report.line(joined({"  a run reads ", record.dropKind->fileName, ": ", kLaterDropFileRule}));
}

std::string rejectionText(const DropFileKind& kind) {
  // Items are tested each for a "/" as its third character, the one line for a date.
  const bool items = kind.layout == DropFileLayout::items;
  std::string text = "no birth date in it (" + std::string(kind.fileName) + (items ? ": neither item " : ": line ");
  text += std::to_string(kind.firstDatePlace);
  if (items) text += " nor item " + std::to_string(kind.lastDatePlace);
  text += items ? " has \"/\" as its third character)" : " holds no month and day)";
  return text;
}

void birthDateQuirks(Report& report, const RunRecord& record) {
  if (!record.drop || !record.birth) return;
  const DateParts& birth = *record.birth;
  if (record.dropKind == &kDoorFile && birth.month == 1 && birth.day == 1 && birth.year == 1971) {
    report.warning(
        "Talisman, Envy, ViSiON/3 and older Magicka write 01-01-1971 on DOOR.SYS line 32 for every caller (a newer "
        "Magicka writes the caller's own birth date)");
  }
  if (record.drop->birthDateText == "01/01/00") {
    report.warning(
        "Synchronet 3.20d and later write 01/01/00 for a user with no birth date: have the board ask new users for "
        "it, and set it for the others");
  }
  if (birth.month > 12 && birth.month <= 31 && birth.day >= 1 && birth.day <= 12) {
    report.warning(
        "month above 12, day 12 or less: written day first? Synchronet up to 3.18b does that when set to European "
        "dates: turn them off");
  }
}

void rejectedDoorFileQuirks(Report& report, Platform& system, const RunRecord& record, const UsedFile* read) {
  if (record.dropKind != &kDoorFile || read == nullptr) return;
  // Lines 31 and 32, read again as far as the file has them: lines[1] and lines[0].
  Text lines[2];
  int count = 0;
  std::optional<FileHandle> file;
  static_cast<void>(trapped([&] {
    file = system.openForReading(read->path);
    LineReader reader(system, *file);
    while (count < kDoorBirthDateLine) {
      const std::optional<Text> line = reader.readLine();
      if (!line) break;
      lines[++count % 2] = *line;
    }
  }));
  if (file) system.closeFile(*file);
  if (count == kDoorBirthDateLine && lines[0].size() == 7 && lines[0].find_first_not_of("0123456789") == Text::npos) {
    report.warning("DOOR.SYS line 32 is a 7-digit number: Mystic's day number, where a run needs MM/DD/YY");
  }
  if (count >= kDoorBirthDateLine - 1 && holdsDoorFileDate(lines[1])) {
    report.warning(
        "DOOR.SYS line 31 holds a date: a layout one line short? Have the board write the 52-line one, with the "
        "birth date on line 32");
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
  const float today = dayNumber(todayParts(*record.today));
  if (birth > today) report.warning("the birth date is after today; the count is the days until it");
  if (birth == today) {
    report.warning(
        "the birth date is today, so the count is 0 days; a board that writes today's date in place "
        "of the birth date counts 0 for every caller");
  }
  // The same day a year before: a leap day's is the day after 28 February.
  const DateParts now = todayParts(*record.today);
  if (birth < today && birth > dayNumber(DateParts{now.month, now.day, now.year - 1})) {
    report.warning(
        "born less than a year before today: a sign-up date? ENiGMA 1/2 writes that when its new-user form asks "
        "no birth date: add one to the form");
  }
  report.fact("Count", plainNumber(*record.daysOld) + " days");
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
