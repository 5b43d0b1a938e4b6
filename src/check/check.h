#pragma once

// The sysop's setup check: a board run made on a platform that reads the real
// files and creates nothing, then reported one fact a line.

#include <string>

#include "output/greeting.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"

namespace solvarin {

struct CheckReport {
  std::string text;  // lines ending in "\n"
  int status;        // the exit status the board run would have
};

// Reads what a board run reads, through the same steps, and says what it found:
// the files and the items read, the dates and the count, the display file a run
// would write (each format asked for) and its seven lines; or, at the first
// failure, the step, the path, the system's reason and the console lines the run
// would show.
CheckReport setupCheck(Platform& system, PathInspector& inspector, DisplayFormats formats = {});

}  // namespace solvarin
