// SOLVCHK.COM, the DOS program's setup check on its own: the full report of what a
// board run would do, on standard output, and the errorlevel that run would end
// with. It reads no option; SOLVARIN.COM runs it for --check.

#include "check/check.h"
#include "check/path_inspector.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "run/run_sequence.h"

int main() {
  const solvarin::CheckReport report =
      solvarin::setupCheck(solvarin::systemPlatform(), solvarin::systemPathInspector());
  return solvarin::writeStandardOutput(report.text) ? report.status : solvarin::kFailed;
}
