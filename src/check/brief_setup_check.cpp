// The DOS program's --check: the check in brief, as the full report and the run
// do not fit the one segment together.

#include "check/brief_check.h"
#include "check/check.h"

namespace solvarin {

CheckReport setupCheck(Platform& system, PathInspector& inspector, DisplayFormats formats) {
  return briefSetupCheck(system, inspector, formats);
}

}  // namespace solvarin
