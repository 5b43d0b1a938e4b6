#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "cli/command_line.h"
#include "platform/platform.h"
#include "run/run_sequence.h"

namespace {

int show(const std::string& text, int status) {
  const bool shown = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  return shown ? status : solvarin::kFailed;
}

}  // namespace

// A board run reads no argument and no environment variable; the sysop's options
// do something else instead.
int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (solvarin::commandFor(arguments, solvarin::slashOptionsAreUsual())) {
    case solvarin::Command::help: return show(solvarin::helpText(), 0);
    case solvarin::Command::version: return show(solvarin::versionText(), 0);
    case solvarin::Command::check: {
      const solvarin::CheckReport report = solvarin::setupCheck(solvarin::systemPlatform());
      return show(report.text, report.status);
    }
    case solvarin::Command::run: break;
  }
  return solvarin::RunSequence(solvarin::systemPlatform());
}
