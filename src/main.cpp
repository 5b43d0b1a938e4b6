#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "check/check.h"
#include "cli/command_line.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "run/run_sequence.h"

namespace {

int show(const std::string& text, int status) {
  return solvarin::writeStandardOutput(text) ? status : solvarin::kFailed;
}

// The status of a command line that asks for no known thing in a known way.
constexpr int kUsageError = 2;

}  // namespace

// A board run reads no argument but the formats it is asked to write; the sysop's
// other options do something else instead.
// Nothing is allocated before the run, so that running out of memory anywhere
// reaches its error trap.
int main(int argc, char** argv) {
  const std::span<const char* const> words(argv + (argc > 0 ? 1 : 0),
                                           argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  const bool slashOptions = solvarin::slashOptionsAreUsual();
  const solvarin::DisplayFormats formats = solvarin::displayFormatsFor(words, slashOptions);
  switch (solvarin::commandFor(words, slashOptions)) {
    case solvarin::Command::help: return show(solvarin::helpText(slashOptions), 0);
    case solvarin::Command::version: return show(solvarin::versionText(), 0);
    case solvarin::Command::check: {
      const solvarin::CheckReport report =
          solvarin::setupCheck(solvarin::systemPlatform(), solvarin::systemPathInspector(), formats);
      return show(report.text, report.status);
    }
    case solvarin::Command::usageError:
      static_cast<void>(solvarin::writeStandardError(
          solvarin::usageErrorText(solvarin::firstMisspeltOption(words, slashOptions), slashOptions)));
      return kUsageError;
    case solvarin::Command::run: break;
  }
  return solvarin::RunSequence(solvarin::systemPlatform(), formats);
}
