#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "version.h"

namespace solvarin {
namespace {

struct CommandCase {
  std::vector<std::string_view> arguments;
  bool slashOptions;
  Command expected;
};

TEST(CommandLineTest, OnlyTheFirstArgumentChoosesAndOnlyItsExactWords) {
  const CommandCase cases[] = {
      {{}, false, Command::run},
      {{"1"}, false, Command::run},
      {{"/bbs/node1"}, false, Command::run},
      {{"1", "--help"}, false, Command::run},
      {{"--HELP"}, false, Command::run},
      {{"--help"}, false, Command::help},
      {{"-h", "1"}, false, Command::help},
      {{"-?"}, false, Command::help},
      {{"/?"}, false, Command::run},
      {{"/?"}, true, Command::help},
      {{"--version"}, false, Command::version},
      {{"-V"}, false, Command::version},
      {{"-v"}, false, Command::run},
      {{"--check", "1"}, false, Command::check},
      {{"--check=1"}, false, Command::run},
  };
  for (const CommandCase& c : cases) {
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    EXPECT_EQ(commandFor(c.arguments, c.slashOptions), c.expected) << shown << c.slashOptions;
  }
}

TEST(CommandLineTest, TheVersionTextStartsWithTheNameAndVersion) {
  EXPECT_EQ(versionText().substr(0, versionText().find('\n')), "solvarin " SOLVARIN_VERSION);
}

}  // namespace
}  // namespace solvarin
