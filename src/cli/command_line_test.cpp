#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "version.h"

namespace solvarin {
namespace {

struct CommandCase {
  std::string_view firstArgument;
  bool slashOptions;
  Command expected;
};

TEST(CommandLineTest, OnlyTheExactWordsChoose) {
  const CommandCase cases[] = {
      {"", false, Command::run},           {"1", false, Command::run},
      {"/bbs/node1", false, Command::run}, {"--HELP", false, Command::run},
      {"--help", false, Command::help},    {"-h", false, Command::help},
      {"-?", false, Command::help},        {"/?", false, Command::run},
      {"/?", true, Command::help},         {"--version", false, Command::version},
      {"-V", false, Command::version},     {"-v", false, Command::run},
      {"--check", false, Command::check},  {"--check=1", false, Command::run},
      {"--check ", false, Command::run},
  };
  for (const CommandCase& c : cases) {
    EXPECT_EQ(commandFor(c.firstArgument, c.slashOptions), c.expected)
        << '"' << c.firstArgument << '"' << (c.slashOptions ? " with slash options" : "");
  }
}

TEST(CommandLineTest, TheVersionTextStartsWithTheNameAndVersion) {
  EXPECT_EQ(versionText().substr(0, versionText().find('\n')), "solvarin " SOLVARIN_VERSION);
}

}  // namespace
}  // namespace solvarin
