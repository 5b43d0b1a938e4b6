#pragma once

#include <string_view>

#include "platform/platform.h"

namespace solvarin {

// The line that follows the greeting, naming the program and its version.
std::string_view versionLine();

// Writes the seven CR LF lines that greet the caller with the count of days, in the
// board's colour codes, to outputDir + "SOLVARIN.BBS" (replacing one that exists).
// The lines are made first and written with one call, so that runs sharing the
// directory never mix their lines. What a failed write leaves is the platform's
// to say (Platform::createForWriting).
void GreetingWriter(Platform& platform, std::string_view outputDir, std::string_view callerName, float daysOld);

}  // namespace solvarin
