#include <string>
#include <string_view>

#include "check/check.h"
#include "check/path_inspector.h"
#include "cli/command_line.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "run/run_sequence.h"

namespace {

int show(const std::string& text, int status) {
  return solvarin::writeStandardOutput(text) ? status : solvarin::kFailed;
}

}  // namespace

// A board run reads no argument; the sysop's options do something else instead.
// Nothing is allocated before the run, so that running out of memory anywhere
// reaches its error trap.
int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  switch (solvarin::commandFor(first, solvarin::slashOptionsAreUsual())) {
    case solvarin::Command::help: return show(solvarin::helpText(), 0);
    case solvarin::Command::version: return show(solvarin::versionText(), 0);
    case solvarin::Command::check: {
      const solvarin::CheckReport report =
          solvarin::setupCheck(solvarin::systemPlatform(), solvarin::systemPathInspector());
      return show(report.text, report.status);
    }
    case solvarin::Command::run: break;
  }
  return solvarin::RunSequence(solvarin::systemPlatform());
}
