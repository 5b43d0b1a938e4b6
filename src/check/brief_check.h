#pragma once

// The setup check in brief, for the DOS program, whose 64 KiB hold the full report
// only without room for the run it reports on: the same board run on the checking
// platform, and its essentials, one fact a line: where the check ran, each file a
// run used and what became of it, the folders, the caller, the dates and the
// count, the warnings of the full report that matter on DOS (a folder item
// without its separator, both drop files and which one a run reads, an old drop
// file, a birth date not before today, the dates boards write in place of a birth
// date), the console lines, the display file as the caller will see it, and the
// verdict.

#include "check/check.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"

namespace solvarin {

CheckReport briefSetupCheck(Platform& system, PathInspector& inspector, DisplayFormats formats = {});

}  // namespace solvarin
