// SOLVCHK.COM, the DOS program's setup check on its own: the report of what a
// board run would do, on standard output, and the errorlevel that run would end
// with. Of its words it reads the display formats to check, as SOLVARIN.COM
// writes them (SOLVARIN.COM passes on those of its --check); every other word is
// ignored. (Telling a misspelt option from the board's words is SOLVARIN.COM's:
// its code does not fit beside the check's report.)

#include <cstddef>
#include <optional>
#include <span>

#include "base/run_error.h"
#include "check/check.h"
#include "cli/command_line.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  const std::span<const char* const> words(argv + (argc > 0 ? 1 : 0),
                                           argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  const bool slashOptions = solvarin::slashOptionsAreUsual();
  const solvarin::DisplayFormats formats = solvarin::displayFormatsFor(words, slashOptions);
  std::optional<solvarin::CheckReport> report;
  // The run the check makes keeps its failures to itself; what ends the check is
  // a report larger than the heap, as folder items of thousands of characters make.
  if (const std::optional<solvarin::RunError> failure = solvarin::trapped([&report, formats] {
        report = solvarin::setupCheck(solvarin::systemPlatform(), solvarin::systemPathInspector(), formats);
      })) {
    static_cast<void>(solvarin::writeStandardOutput(
        failure->code == solvarin::code::outOfMemory
            ? "The check ran out of memory: the report of this configuration does not fit in 64 KB.\n"
            : "The check failed.\n"));
    return solvarin::kFailed;
  }
  return solvarin::writeStandardOutput(report->text) ? report->status : solvarin::kFailed;
}
