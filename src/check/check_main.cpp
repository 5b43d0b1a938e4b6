// SOLVCHK.COM, the DOS program's setup check on its own: the report of what a
// board run would do, on standard output, and the errorlevel that run would end
// with. It reads no option; SOLVARIN.COM runs it for --check.

#include <optional>

#include "base/run_error.h"
#include "check/check.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "run/run_sequence.h"

int main() {
  std::optional<solvarin::CheckReport> report;
  // The run the check makes keeps its failures to itself; what ends the check is
  // a report larger than the heap, as folder items of thousands of characters make.
  if (const std::optional<solvarin::RunError> failure = solvarin::trapped(
          [&report] { report = solvarin::setupCheck(solvarin::systemPlatform(), solvarin::systemPathInspector()); })) {
    static_cast<void>(solvarin::writeStandardOutput(
        failure->code == solvarin::code::outOfMemory
            ? "The check ran out of memory: the report of this configuration does not fit in 64 KB.\n"
            : "The check failed.\n"));
    return solvarin::kFailed;
  }
  return solvarin::writeStandardOutput(report->text) ? report->status : solvarin::kFailed;
}
