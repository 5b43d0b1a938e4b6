#pragma once

#include <string_view>

#include "platform/platform.h"
#include "base/run_error.h"

namespace solvarin {

inline constexpr std::string_view kFileNotFoundMessage = "Cannot Find Configuration File!";
inline constexpr std::string_view kUnexpectedErrorMessage = "Unexpected Error - Program Terminated";

// The exit statuses: 0 only when the display file was written completely.
inline constexpr int kSucceeded = 0;
inline constexpr int kFailed = 1;

// The whole run: read the configuration and the drop file, count the caller's age
// in days from the birth date to today, write the display file. Every failure ends
// in the error trap. Returns the exit status.
int RunSequence(Platform& platform);

// Turns a failure into its console message: code 53 (a file to read is missing)
// gets its own, every other code the same one.
void ErrorTrap(Platform& platform, RunError error);

}  // namespace solvarin
