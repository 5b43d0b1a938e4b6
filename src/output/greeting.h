#pragma once

#include <string_view>

#include "platform/platform.h"

namespace solvarin {

// The line that follows the greeting, naming the program and its version.
std::string_view versionLine();

// Creates outputDir + "SOLVARIN.BBS" (truncating one that exists) and writes the
// seven CR LF lines that greet the caller with the count of days, in the board's
// colour codes. Each piece goes to the file as it is produced, so a failure leaves
// exactly what was written before it.
void GreetingWriter(Platform& platform, std::string_view outputDir, std::string_view callerName,
                    float daysOld);

}  // namespace solvarin
