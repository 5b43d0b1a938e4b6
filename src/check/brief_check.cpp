#include "check/brief_check.h"

#include "calendar/today.h"
#include "check/checking_platform.h"
#include "check/report.h"
#include "input/config.h"
#include "input/drop_file.h"
#include "platform/paths.h"
#include "run/run_sequence.h"

namespace solvarin {

namespace {

// What became of a file the run used, in a few words.
std::string outcome(const UsedFile& use, const RunError& failure, bool endedTheRun) {
  if (use.failed || endedTheRun) return "fails: " + reasonText(&use, failure);
  if (!use.forWriting) return use.facts.kind == PathFacts::Kind::newFile ? "not there" : "read";
  switch (use.facts.kind) {
    case PathFacts::Kind::device: return "the device " + use.facts.found;
    case PathFacts::Kind::existingFile: return "a run overwrites " + quoted(use.facts.found);
    default: return "a run creates " + quoted(use.facts.found);
  }
}

void fileLine(Report& report, std::string_view label, const UsedFile& use, const RunError& failure, bool endedTheRun) {
  report.fact(label, joined({quoted(use.path), ", ", outcome(use, failure, endedTheRun)}));
}

// A folder item is put straight in front of a file name: without its separator
// at the end it names another file. `use` is the file the run formed from it.
void folderItem(Report& report, int item, std::string_view label, std::string_view value, const UsedFile* use,
                std::string_view verb) {
  const std::string number = std::to_string(item);
  report.fact(joined({"Item ", number, " (", label, ")"}), quoted(value));
  const char last = value.empty() ? '/' : value.back();
  if (last == '/' || last == '\\' || deviceNamed(value) != Device::none) return;
  report.warning(joined({"item ", number, " does not end in \"\\\" or \"/\": ",
                         use != nullptr ? joined({"a run ", verb, " ", quoted(use->path), " instead"})
                                        : std::string("a run puts the file name straight after it")}));
}

// Today and the count, as far as the run got, with what makes either doubtful;
// before the display file it writes.
void countLines(Report& report, Platform& system, const RunRecord& record) {
  if (!record.today) return;
  report.fact("Today", isoDateText(*record.today));
  if (record.drop) dropFileAge(report, system, record);
  if (!record.daysOld) return;
  countFacts(report, record);
}

// Each file's label, by its role.
constexpr std::string_view kRoleLabels[] = {"Configuration file", "Drop file", "Display file"};
static_assert(static_cast<int>(FileRole::displayFile) == 2);

// What the report says of one file the run used: its line, and after the
// configuration its folders, after the drop file read its times and what it holds.
void usedFileLines(Report& report, Platform& system, const CheckingPlatform& run, const RunRecord& record,
                   const UsedFile& use) {
  const RunError failure = record.failure.value_or(RunError{0});
  // The file that ended the run is the last one it used, when a failure ended it.
  const bool endedTheRun = record.failure && &use == &run.files.back();
  fileLine(report, kRoleLabels[static_cast<int>(use.role)], use, failure, endedTheRun);
  if (use.role == FileRole::configuration && record.config) {
    folderItem(report, kDropDirItem, "drop-file folder", record.config->dropDir, firstUse(run, FileRole::dropFile),
               "reads");
    folderItem(report, kOutputDirItem, "display-file folder", record.config->outputDir,
               firstUse(run, FileRole::displayFile), "creates");
  }
  if (use.role != FileRole::dropFile || &use != lastUse(run, FileRole::dropFile)) return;
  dropFileTimes(report, system, record);
  if (!record.drop) return;
  report.fact("Caller's name", quoted(record.drop->callerName));
  report.fact("Birth date", joined({record.drop->birthDateField, ", ", quoted(record.drop->birthDateText)}));
  if (record.birth) report.fact("  stands for", dateText(*record.birth));
  birthDateQuirks(report, record);
}

}  // namespace

CheckReport briefSetupCheck(Platform& system, PathInspector& inspector, DisplayFormats formats) {
  CheckingPlatform run(system, inspector);
  RunRecord record;
  const int status = RunSequence(run, record, formats);
  Report report;
  const std::string folder = inspector.workingFolder();
  report.fact("Working folder", folder.empty() ? "unknown" : quoted(folder));
  bool counted = false;
  for (const UsedFile& use : run.files) {
    // The count comes before the display file, as a run works it out first.
    if (use.role == FileRole::displayFile && !counted) {
      countLines(report, system, record);
      counted = true;
    }
    usedFileLines(report, system, run, record, use);
  }
  if (!counted) countLines(report, system, record);
  if (record.config && !record.drop && !record.failure) {
    report.fact("Drop file rejected", rejectionText(*record.dropFile.kind));
    rejectedDoorFileQuirks(report, record);
  }
  consoleLines(report, run);
  if (status == kSucceeded) {
    standardOutputFact(report, run);
    greeting(report, firstUse(run, FileRole::displayFile)->written);
    report.line("");
  }
  report.line(status == kSucceeded ? kRunWouldWrite : kRunWouldNotWrite);
  return CheckReport{report.take(), status};
}

}  // namespace solvarin
