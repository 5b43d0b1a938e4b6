#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "version.h"

namespace solvarin {
namespace {

struct CommandCase {
  std::vector<const char*> words;
  bool slashOptions;
  Command expected;
};

std::string shown(const CommandCase& c) {
  std::string text;
  for (const char* word : c.words) text += std::string(" \"") + word + '"';
  return (text.empty() ? " (no words)" : text) + (c.slashOptions ? " with slash options" : "");
}

TEST(CommandLineTest, OptionsAreExactMisspeltOnesAreUsageErrorsAndTheBoardsWordsAreIgnored) {
  const CommandCase cases[] = {
      {{}, false, Command::run},
      {{"1"}, false, Command::run},
      {{"/bbs/node1", "1"}, false, Command::run},
      {{"-x"}, false, Command::run},
      {{"-"}, false, Command::run},
      {{"--help"}, false, Command::help},
      {{"-h"}, false, Command::help},
      {{"-?"}, false, Command::help},
      {{"--version"}, false, Command::version},
      {{"-V"}, false, Command::version},
      {{"--check"}, false, Command::check},
      {{"1", "--check"}, false, Command::check},
      {{"--check", "--help"}, false, Command::check},
      // A word that looks like an option but is none never does a run.
      {{"--CHECK"}, false, Command::usageError},
      {{"--Help"}, false, Command::usageError},
      {{"-v"}, false, Command::usageError},
      {{"-H"}, false, Command::usageError},
      {{"-check"}, false, Command::usageError},
      {{"-VERSION"}, false, Command::usageError},
      {{"--chek"}, false, Command::usageError},
      {{"--check=1"}, false, Command::usageError},
      {{"--check "}, false, Command::usageError},
      {{"--"}, false, Command::usageError},
      {{"--check", "--chek"}, false, Command::usageError},
      {{"1", "-check"}, false, Command::usageError},
      // Slash words are paths where options have no slash...
      {{"/?"}, false, Command::run},
      {{"/C"}, false, Command::run},
      // ...and options, in any case, where they do.
      {{"/?"}, true, Command::help},
      {{"/h"}, true, Command::help},
      {{"/HELP"}, true, Command::help},
      {{"/V"}, true, Command::version},
      {{"/version"}, true, Command::version},
      {{"/C"}, true, Command::check},
      {{"/Check"}, true, Command::check},
      {{"--CHECK"}, true, Command::usageError},
      {{"/X"}, true, Command::run},
      {{"C:\\TRIBBS\\NODE1"}, true, Command::run},
      // The formats go with a run or a check; a misspelt one never runs either.
      {{"--ansi", "1"}, false, Command::run},
      {{"--stdout", "--check"}, false, Command::check},
      {{"--ANSI"}, false, Command::usageError},
      {{"-ascii"}, false, Command::usageError},
      {{"--stdout=1"}, false, Command::usageError},
      {{"/ansi"}, true, Command::run},
      {{"/ANSI"}, false, Command::run},
  };
  for (const CommandCase& c : cases) {
    EXPECT_EQ(commandFor(c.words, c.slashOptions), c.expected) << shown(c);
  }
}

struct FormatsCase {
  std::vector<const char*> words;
  bool slashOptions;
  DisplayFormats expected;
};

TEST(CommandLineTest, TheFormatsAreAskedForInAnyOrderAmongTheBoardsWords) {
  const FormatsCase cases[] = {
      {{}, false, {}},
      {{"1", "/bbs/node1"}, false, {}},
      {{"--ansi"}, false, {.ansi = true}},
      {{"--ascii"}, false, {.ascii = true}},
      {{"--stdout"}, false, {.toStandardOutput = true}},
      {{"1", "--stdout", "--check", "--ansi"}, false, {.ansi = true, .toStandardOutput = true}},
      {{"--ascii", "--ascii"}, false, {.ascii = true}},
      // On a system of slash options, also with a slash in any case; elsewhere
      // such a word is a path, the board's.
      {{"/Ansi", "/ASCII", "/stdout"}, true, {.ansi = true, .ascii = true, .toStandardOutput = true}},
      {{"--ansi"}, true, {.ansi = true}},
      {{"/ANSI", "/STDOUT"}, false, {}},
  };
  for (const FormatsCase& c : cases) {
    const DisplayFormats formats = displayFormatsFor(c.words, c.slashOptions);
    const std::string row = shown(CommandCase{c.words, c.slashOptions, Command::run});
    EXPECT_EQ(formats.ansi, c.expected.ansi) << row;
    EXPECT_EQ(formats.ascii, c.expected.ascii) << row;
    EXPECT_EQ(formats.toStandardOutput, c.expected.toStandardOutput) << row;
  }
}

TEST(CommandLineTest, AUsageErrorNamesTheFirstMisspeltWord) {
  const std::vector<const char*> words{"1", "--chek", "-v"};
  EXPECT_EQ(firstMisspeltOption(words, false), "--chek");
  EXPECT_EQ(usageErrorText("--chek", false).substr(0, usageErrorText("--chek", false).find('\n')),
            "solvarin: unknown option '--chek'");
  EXPECT_NE(usageErrorText("--chek", true).find("'solvarin /?'"), std::string::npos);
}

TEST(CommandLineTest, TheHelpNamesTheManualsTheSystemHas) {
  EXPECT_NE(helpText(false).find("solvarin(1)"), std::string::npos);
  EXPECT_EQ(helpText(true).find("solvarin(1)"), std::string::npos);
  EXPECT_NE(helpText(true).find("/?"), std::string::npos);
  EXPECT_NE(helpText(true).find("SOLVARIN.DOC"), std::string::npos);
  for (const char* option : {"--ansi", "--ascii", "--stdout"}) {
    EXPECT_NE(helpText(false).find(option), std::string::npos) << option;
  }
  for (const char* option : {"/ANSI", "/ASCII", "/STDOUT"}) {
    EXPECT_NE(helpText(true).find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, TheVersionTextStartsWithTheNameAndVersion) {
  EXPECT_EQ(versionText().substr(0, versionText().find('\n')), "solvarin " SOLVARIN_VERSION);
}

}  // namespace
}  // namespace solvarin
