#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace solvarin {

// The line that follows the greeting, naming the program and its version.
std::string_view versionLine();

// The seven CR LF lines that greet the caller with the count of days, in the board's
// colour codes.
std::string greetingText(std::string_view callerName, float daysOld);

// Creates outputDir + "SOLVARIN.BBS" (truncating one that exists) and writes the
// greeting text in one write.
void GreetingWriter(Platform& platform, std::string_view outputDir, std::string_view callerName,
                    float daysOld);

}  // namespace solvarin
