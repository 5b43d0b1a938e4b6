#include "check/check.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "calendar/day_number.h"
#include "calendar/today.h"
#include "check/checking_platform.h"
#include "platform/paths.h"
#include "preview/preview.h"
#include "run/run_sequence.h"
#include "text/text.h"

namespace solvarin {

namespace {

class Report {
 public:
  void line(std::string_view text) {
    text_ += text;
    text_ += '\n';
  }
  void fact(std::string_view label, std::string_view value) { line(std::string(label) + ": " + std::string(value)); }
  void warning(std::string_view text) { line("Warning: " + std::string(text)); }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

// A number as it is, without the sign position and the space numberText adds.
std::string plainNumber(float value) {
  if (!std::isfinite(value)) return "not a number";
  const std::string text = numberText(value);
  return text.substr(text.front() == ' ' ? 1 : 0, text.size() - (text.front() == ' ' ? 2 : 1));
}

// Whether the value is a whole number from 0 to `high` (at most 9999).
bool isWholeUpTo(float value, int high) {
  return value >= 0 && value <= static_cast<float>(high) && static_cast<float>(static_cast<int>(value)) == value;
}

// A date as YYYY-MM-DD; the parts as read when they are no calendar date.
std::string dateText(const DateParts& date) {
  if (isWholeUpTo(date.year, 9999) && isWholeUpTo(date.month, 99) && isWholeUpTo(date.day, 99)) {
    return isoDateText(CalendarDate{static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day)});
  }
  return "month " + plainNumber(date.month) + ", day " + plainNumber(date.day) + ", year " +
         plainNumber(date.year);
}

std::size_t trailingSpaces(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? text.size() : text.size() - last - 1;
}

// A directory item is a prefix put straight in front of a file name; `use` is the
// file the run formed from it, when it got that far.
void directoryItem(Report& report, int item, std::string_view label, std::string_view value,
                   const FileUse* use, std::string_view verb) {
  report.fact("Item " + std::to_string(item) + " (" + std::string(label) + ")", quoted(value));
  if (const std::size_t spaces = trailingSpaces(value); spaces > 0 && spaces < value.size()) {
    report.warning("item " + std::to_string(item) + " ends in " + std::to_string(spaces) +
                   (spaces == 1 ? " space" : " spaces") + ", which a run keeps as part of the path");
  }
  const char last = value.empty() ? '/' : value.back();
  if (last != '/' && last != '\\' && deviceNamed(value) == Device::none) {
    report.warning("item " + std::to_string(item) + " does not end in \"\\\" or \"/\": " +
                   (use != nullptr ? "a run " + std::string(verb) + " " + quoted(use->path) + " instead"
                                   : std::string("a run puts the file name straight after it")));
  }
}

void choices(Report& report, const FileUse& use) {
  for (const CaseBlindChoice& choice : use.facts.choices) {
    std::string entries;
    for (const std::string& entry : choice.entries) entries += (entries.empty() ? "" : ", ") + quoted(entry);
    report.warning("several entries match " + quoted(choice.chosen) + " ignoring case: " + entries +
                   "; a run takes " + quoted(choice.chosen));
  }
}

// The part of the path as formed that comes after the part found on disk.
std::string partAfter(std::string_view found, std::string_view path) {
  const std::vector<std::string> formed = pathComponents(path);
  const std::size_t foundParts = pathComponents(found).size();
  return foundParts < formed.size() ? formed[foundParts] : std::string(path);
}

std::string whatItMatches(const FileUse& use) {
  const PathFacts& facts = use.facts;
  switch (facts.kind) {
    case PathFacts::Kind::device: return "the device " + facts.found;
    case PathFacts::Kind::existingFile:
      if (!use.forWriting) return quoted(facts.found);
      return quoted(facts.found) + (use.failed ? ", an existing file that a run fails to overwrite"
                                               : ", an existing file that a run overwrites");
    case PathFacts::Kind::newFile: {
      if (use.forWriting) return (use.failed ? "no file yet; a run fails to create " : "no file yet; a run creates ") + quoted(facts.found);
      const std::vector<std::string> parts = pathComponents(use.path);
      return "nothing; its folder holds no " + quoted(parts.empty() ? use.path : parts.back()) + " in any case";
    }
    case PathFacts::Kind::directory: return quoted(facts.found) + ", a folder";
    case PathFacts::Kind::refused: return "nothing; " + facts.reason;
    case PathFacts::Kind::missingFolder: {
      const std::string folder = facts.found.empty() ? std::string(".") : facts.found;
      return "nothing; " + quoted(folder) + " holds no folder " + quoted(partAfter(facts.found, use.path));
    }
  }
  return "";
}

// A file whose failure ended the run is described with the failure.
void fileFacts(Report& report, std::string_view label, const FileUse& use, bool endedTheRun) {
  report.fact(label, quoted(use.path));
  if (!endedTheRun) report.fact("  matches on disk", whatItMatches(use));
}

// The system's words, or what the code means when no system call failed.
std::string reasonText(const FileUse* use, const RunError& failure) {
  if (use != nullptr && !use->reason.empty()) return use->reason;
  switch (failure.code) {
    case code::inputPastEnd: return "the file ends before the last item a run reads (run error 62)";
    case code::outOfMemory: return "out of memory (run error 7)";
    case code::undefinedNumber: return "the count is not a number (run error 6)";
    default: return "run error " + std::to_string(failure.code);
  }
}

void failure(Report& report, std::string_view step, const FileUse* use, std::string_view reason,
             const CheckingPlatform& run) {
  report.line("");
  report.line("FAILED while " + std::string(step) + ".");
  if (use != nullptr) {
    report.fact("  path as formed", quoted(use->path));
    report.fact("  found on disk", whatItMatches(*use));
  }
  report.fact("  reason", reason);
  report.line("A board run shows on the console:");
  for (const std::string& line : run.consoleLines) report.line(line.empty() ? "  (empty line)" : "  " + line);
  report.line("A run would not write the display file.");
}

void greeting(Report& report, const std::string& written) {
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

const FileUse* firstUse(const CheckingPlatform& run, FileRole role) {
  const auto use = std::find_if(run.files.begin(), run.files.end(),
                                [role](const FileUse& file) { return file.role == role; });
  return use == run.files.end() ? nullptr : &*use;
}

const FileUse* lastUse(const CheckingPlatform& run, FileRole role) {
  const auto use = std::find_if(run.files.rbegin(), run.files.rend(),
                                [role](const FileUse& file) { return file.role == role; });
  return use == run.files.rend() ? nullptr : &*use;
}

// What the run on the checking platform left: the files it used, the console lines
// it showed, what it read and worked out, and what ended it.
struct FinishedRun {
  const CheckingPlatform& run;
  const RunRecord& record;
  RunError error;
};

// Each step's lines; false when the run stopped in that step, after the failure.
bool configurationStep(Report& report, const FinishedRun& done) {
  const FileUse* config = firstUse(done.run, FileRole::configuration);
  if (config != nullptr) {
    fileFacts(report, "Configuration file", *config, config->failed);
    choices(report, *config);
  }
  if (!done.record.config) {
    failure(report, "reading the configuration file", config, reasonText(config, done.error), done.run);
    return false;
  }
  directoryItem(report, 3, "drop-file folder", done.record.config->dropDir, firstUse(done.run, FileRole::dropFile),
                "reads");
  directoryItem(report, 4, "display-file folder", done.record.config->outputDir,
                lastUse(done.run, FileRole::displayFile), "creates");
  return true;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && equalIgnoringCase(text.substr(text.size() - end.size()), end);
}

// The time the run was told a drop file of that name was written, when it asked.
std::optional<FileTime> timeAsked(const CheckingPlatform& run, std::string_view name) {
  for (const TimeAsked& asked : run.timesAsked) {
    if (endsWith(asked.path, name)) return asked.time;
  }
  return std::nullopt;
}

// When the folder holds both drop files, when each was written and which a run reads.
void dropFileTimes(Report& report, const CheckingPlatform& run, const FileUse* read) {
  const std::optional<FileTime> tribbs = timeAsked(run, kTribbsFileName);
  const std::optional<FileTime> door = timeAsked(run, kDoorFileName);
  if (!tribbs || !door || read == nullptr) return;
  report.fact("Both drop files are there", std::string(kTribbsFileName) + " written " + isoDateTimeText(*tribbs) + ", " +
                                              std::string(kDoorFileName) + " written " + isoDateTimeText(*door));
  const std::string_view chosen = endsWith(read->path, kDoorFileName) ? kDoorFileName : kTribbsFileName;
  report.line("  a run reads " + std::string(chosen) + ": " + std::string(kLaterDropFileRule));
}

// Every drop file the run opened after the configuration is listed, in its order.
bool dropFileStep(Report& report, const FinishedRun& done) {
  // A missing TRIBBS.SYS is no failure when DOOR.SYS is read instead.
  const FileUse* const lastDrop = lastUse(done.run, FileRole::dropFile);
  for (const FileUse& file : done.run.files) {
    if (file.role != FileRole::dropFile) continue;
    fileFacts(report, "Drop file", file, file.failed && &file == lastDrop && done.record.failure);
    choices(report, file);
  }
  dropFileTimes(report, done.run, lastDrop);
  if (!done.record.drop) {
    const std::string reason = done.record.failure ? reasonText(lastDrop, done.error)
                                                   : "no birth date in it (" + std::string(kNoBirthDate) + ")";
    failure(report, "reading the drop file", lastDrop, reason, done.run);
    return false;
  }
  const DropRecord& drop = *done.record.drop;
  report.fact("Drop file read", quoted(drop.path));
  report.fact("Caller's name", quoted(drop.callerName));
  report.fact("Birth date", drop.birthDateField + ", " + quoted(drop.birthDateText));
  return true;
}

bool countStep(Report& report, const FinishedRun& done) {
  const RunRecord& record = done.record;
  if (record.birth) report.fact("  stands for", dateText(*record.birth));
  if (record.today) report.fact("Today", isoDateText(*record.today));
  if (!record.daysOld) {
    failure(report, "working out the count", nullptr, reasonText(nullptr, done.error), done.run);
    return false;
  }
  if (dayNumber(*record.birth) > dayNumber(todayParts(*record.today))) {
    report.warning("the birth date is after today; the count is the days until it");
  }
  report.fact("Count", plainNumber(*record.daysOld) + " days");
  return true;
}

bool displayFileStep(Report& report, const FinishedRun& done) {
  const FileUse* display = lastUse(done.run, FileRole::displayFile);
  if (display != nullptr) {
    fileFacts(report, "Display file", *display, display->failed);
    if (display->facts.kind == PathFacts::Kind::missingFolder) {
      report.fact("  its folder", "does not exist");
    } else if (display->facts.kind != PathFacts::Kind::device) {
      report.fact("  its folder", display->facts.folderWritable ? "exists and can be written"
                                                                 : "exists but cannot be written");
    }
    choices(report, *display);
  }
  if (done.record.failure) {
    failure(report, "writing the display file", display, reasonText(display, done.error), done.run);
    return false;
  }
  greeting(report, done.run.written);
  report.line("");
  report.line("A run would write the display file.");
  return true;
}

}  // namespace

CheckReport setupCheck(Platform& system, PathInspector& inspector) {
  CheckingPlatform run(system, inspector);
  RunRecord record;
  const int status = RunSequence(run, record);
  const FinishedRun done{run, record, record.failure.value_or(RunError{0})};
  Report report;
  static_cast<void>(configurationStep(report, done) && dropFileStep(report, done) && countStep(report, done) &&
                    displayFileStep(report, done));
  return CheckReport{report.take(), status};
}

}  // namespace solvarin
