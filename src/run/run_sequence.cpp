#include "run/run_sequence.h"

#include <new>

#include "calendar/day_number.h"
#include "calendar/today.h"
#include "input/config.h"
#include "input/drop_file.h"
#include "output/greeting.h"

namespace solvarin {

namespace {

// The steps in their fixed order. Today's date is read once, before the birth
// date needs it to choose its century.
int runSteps(Platform& platform) {
  platform.clearConsole();
  const RunConfig config = readConfig(platform);
  const std::optional<DropRecord> drop = readDropFile(platform, config);
  if (!drop) return kFailed;

  const DateParts today = todayParts(platform.today());
  const float todayNumber = dayNumber(today);
  const float birthNumber = dayNumber(birthParts(drop->birthDateText, today));
  platform.writeConsoleLine("");
  const float daysOld = daysBetween(birthNumber, todayNumber);
  GreetingWriter(platform, config.outputDir, drop->callerName, daysOld);
  return kSucceeded;
}

}  // namespace

void ErrorTrap(Platform& platform, RunError error) {
  platform.writeConsoleLine("");
  platform.writeConsoleLine(error.code == code::fileNotFound ? kFileNotFoundMessage : kUnexpectedErrorMessage);
}

int RunSequence(Platform& platform) {
  int status = kFailed;
  try {
    status = runSteps(platform);
  } catch (const RunError& error) {
    ErrorTrap(platform, error);
  } catch (const std::bad_alloc&) {
    ErrorTrap(platform, RunError{code::outOfMemory});
  }
  // A display file that was partly written keeps what was written.
  platform.closeAllFiles();
  platform.restoreConsole();
  return status;
}

}  // namespace solvarin
