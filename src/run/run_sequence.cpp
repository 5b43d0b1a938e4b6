#include "run/run_sequence.h"

#include "calendar/day_number.h"
#include "calendar/today.h"
#include "input/config.h"
#include "input/drop_file.h"
#include "output/greeting.h"

namespace solvarin {

namespace {

// An empty console line spaces the sysop's screen; on a stream the caller sees, it
// is left out.
void spacingLine(Platform& platform, DisplayFormats formats) {
  if (!formats.toStandardOutput) platform.writeConsoleLine("");
}

// The steps in their fixed order. Today's date is read once, before the birth
// date needs it to choose its century.
int runSteps(Platform& platform, RunRecord& record, DisplayFormats formats) {
  if (!formats.toStandardOutput) platform.clearConsole();
  const RunConfig& config = record.config.emplace(readConfig(platform));
  record.drop = readDropFile(platform, config, record.dropFile);
  if (!record.drop) return kFailed;
  const DropRecord& drop = *record.drop;

  const DateParts today = todayParts(record.today.emplace(platform.today()));
  const float todayNumber = dayNumber(today);
  const float birthNumber = dayNumber(record.birth.emplace(birthParts(drop.birthDateText, today)));
  // Everything above reads, everything below writes: this empty line, before the
  // error trap's own, is what tells the sysop a failure to write from one to read.
  spacingLine(platform, formats);
  const float daysOld = record.daysOld.emplace(daysBetween(birthNumber, todayNumber));
  GreetingWriter(platform, config.outputDir, drop.callerName, daysOld, formats);
  return kSucceeded;
}

}  // namespace

void ErrorTrap(Platform& platform, RunError error, DisplayFormats formats) {
  spacingLine(platform, formats);
  platform.writeConsoleLine(error.code == code::fileNotFound ? kFileNotFoundMessage : kUnexpectedErrorMessage);
}

int RunSequence(Platform& platform, DisplayFormats formats) {
  RunRecord record;
  return RunSequence(platform, record, formats);
}

int RunSequence(Platform& platform, RunRecord& record, DisplayFormats formats) {
  int status = kFailed;
  if (const std::optional<RunError> failure = trapped([&] { status = runSteps(platform, record, formats); })) {
    ErrorTrap(platform, record.failure.emplace(*failure), formats);
  }
  // A display file whose write failed is abandoned: the old one stays as it was
  // (the platform's contract says what a write in place leaves).
  platform.closeAllFiles();
  if (!formats.toStandardOutput) platform.restoreConsole();
  return status;
}

}  // namespace solvarin
