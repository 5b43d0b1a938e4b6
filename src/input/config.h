#pragma once

#include <string_view>

#include "platform/platform.h"
#include "text/text.h"

namespace solvarin {

// Where the drop file is read and where the display file is written. Both are
// prefixes put directly in front of a file name, so a directory needs its trailing
// separator; an empty one is the working directory.
struct RunConfig {
  Text dropDir;
  Text outputDir;
};

inline constexpr std::string_view kConfigFileName = "SOLVARIN.CFG";
// Where the two directories stand in it; the output directory is the last item read.
inline constexpr int kDropDirItem = 3;
inline constexpr int kOutputDirItem = kDropDirItem + 1;

// Reads "SOLVARIN.CFG" from the working directory: four items, of which the first
// two are not used. A missing file is run error 53, too few items run error 62.
RunConfig readConfig(Platform& platform);

}  // namespace solvarin
