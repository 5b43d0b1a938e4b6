#pragma once

#include <optional>
#include <string_view>

#include "base/console_messages.h"
#include "base/run_error.h"
#include "calendar/day_number.h"
#include "input/config.h"
#include "input/drop_file.h"
#include "output/greeting.h"
#include "platform/platform.h"

namespace solvarin {

// The exit statuses: 0 only when every display file asked for was written completely.
inline constexpr int kSucceeded = 0;
inline constexpr int kFailed = 1;

// What a run read and worked out, as far as it got.
struct RunRecord {
  std::optional<RunConfig> config;
  OpenedDropFile dropFile;  // the drop file it opened, or tried to
  std::optional<DropRecord> drop;
  std::optional<CalendarDate> today;
  std::optional<DateParts> birth;
  std::optional<float> daysOld;
  std::optional<RunError> failure;  // what ended the run in the error trap
};

// The whole run: read the configuration and the drop file, count the caller's age
// in days from the birth date to today, write the display file and the other
// formats asked for. Every failure ends in the error trap. Returns the exit status.
// When the greeting goes to standard output, that stream is the caller's: the
// console is neither cleared nor given cursor codes, and its empty lines, which
// only space the sysop's screen, are left out.
int RunSequence(Platform& platform, DisplayFormats formats = {});
// The same run, keeping what it read and worked out in `record`.
int RunSequence(Platform& platform, RunRecord& record, DisplayFormats formats = {});

// Turns a failure into its console message: code 53 (a file to read is missing)
// gets its own, every other code the same one.
void ErrorTrap(Platform& platform, RunError error, DisplayFormats formats = {});

}  // namespace solvarin
