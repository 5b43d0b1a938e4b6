// The DOS program without the setup check, which does not fit its 48 KiB: the
// option answers that it is not there, with the status of a run that cannot be
// vouched for.

#include "check/check.h"
#include "run/run_sequence.h"

namespace solvarin {

CheckReport setupCheck(Platform&, PathInspector&) {
  return CheckReport{"The setup check (--check) is not part of SOLVARIN.COM, the DOS program.\n", kFailed};
}

}  // namespace solvarin
