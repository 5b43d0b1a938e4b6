#include "check/brief_check.h"

#include "calendar/today.h"
#include "check/checking_platform.h"
#include "check/report.h"
#include "input/config.h"
#include "input/drop_file.h"
#include "run/run_sequence.h"

namespace solvarin {

namespace {

// What became of a file the run used, in a few words.
std::string outcome(const FileUse& use, const RunError& failure, bool endedTheRun) {
  if (use.failed || endedTheRun) return "fails: " + reasonText(&use, failure);
  if (!use.forWriting) return use.facts.kind == PathFacts::Kind::newFile ? "not there" : "read";
  switch (use.facts.kind) {
    case PathFacts::Kind::device: return "the device " + use.facts.found;
    case PathFacts::Kind::existingFile: return "a run overwrites " + quoted(use.facts.found);
    default: return "a run creates " + quoted(use.facts.found);
  }
}

void fileLine(Report& report, std::string_view label, const FileUse& use, const RunError& failure, bool endedTheRun) {
  report.fact(label, quoted(use.path) + ", " + outcome(use, failure, endedTheRun));
}

// Today and the count, as far as the run got; before the display file it writes.
void countLines(Report& report, const RunRecord& record) {
  if (record.today) report.fact("Today", isoDateText(*record.today));
  if (record.daysOld) report.fact("Count", plainNumber(*record.daysOld) + " days");
}

}  // namespace

CheckReport briefSetupCheck(Platform& system, PathInspector& inspector) {
  CheckingPlatform run(system, inspector);
  RunRecord record;
  const int status = RunSequence(run, record);
  const RunError failure = record.failure.value_or(RunError{0});
  // The file that ended the run is the last one it used, when a failure ended it.
  const FileUse* const last = run.files.empty() ? nullptr : &run.files.back();
  const FileUse* const dropFileRead = lastUse(run, FileRole::dropFile);
  Report report;
  bool counted = false;
  for (const FileUse& use : run.files) {
    const bool endedTheRun = record.failure && &use == last;
    if (use.role == FileRole::displayFile && !counted) {
      countLines(report, record);
      counted = true;
    }
    switch (use.role) {
      case FileRole::configuration: fileLine(report, "Configuration file", use, failure, endedTheRun); break;
      case FileRole::dropFile: fileLine(report, "Drop file", use, failure, endedTheRun); break;
      case FileRole::displayFile: fileLine(report, "Display file", use, failure, endedTheRun); break;
    }
    if (use.role == FileRole::configuration && record.config) {
      report.fact("Item " + std::to_string(kDropDirItem) + " (drop-file folder)", quoted(record.config->dropDir));
      report.fact("Item " + std::to_string(kOutputDirItem) + " (display-file folder)",
                  quoted(record.config->outputDir));
    }
    if (use.role == FileRole::dropFile && &use == dropFileRead && record.drop) {
      report.fact("Caller's name", quoted(record.drop->callerName));
      report.fact("Birth date", record.drop->birthDateField + ", " + quoted(record.drop->birthDateText));
      if (record.birth) report.fact("  stands for", dateText(*record.birth));
    }
  }
  if (!counted) countLines(report, record);
  if (record.config && !record.drop && !record.failure) {
    report.fact("Drop file rejected", "no birth date in it (" + std::string(kNoBirthDate) + ")");
  }
  consoleLines(report, run);
  report.line(status == kSucceeded ? kRunWouldWrite : kRunWouldNotWrite);
  return CheckReport{report.take(), status};
}

}  // namespace solvarin
