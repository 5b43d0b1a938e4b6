// The DOS program's --check: the check in brief, as the full report and the run
// do not fit the one segment together.

#include "check/brief_check.h"
#include "check/check.h"

namespace solvarin {

CheckReport setupCheck(Platform& system, PathInspector& inspector) { return briefSetupCheck(system, inspector); }

}  // namespace solvarin
