#pragma once

// The setup check in brief, for the DOS program, whose 64 KiB hold the full report
// only without room for the run: the same board run on the checking platform, and
// its essentials, one fact a line: each file a run used and what became of it, the
// folders, the caller, the dates and the count, the console lines and the verdict.

#include "check/check.h"
#include "check/path_inspector.h"
#include "platform/platform.h"

namespace solvarin {

CheckReport briefSetupCheck(Platform& system, PathInspector& inspector);

}  // namespace solvarin
