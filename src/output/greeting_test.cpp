#include "output/greeting.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "platform/fake_platform.h"
#include "support/board_fixture.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

using testing::congratulation;
using testing::greetingText;

struct GreetingCase {
  const char* name;
  float daysOld;
  const char* count;  // as the third line shows it
};

TEST(GreetingWriterTest, WritesTheSevenLines) {
  const GreetingCase cases[] = {
      {"TEST CALLER", 10762, " 10762 "},
      {"", 10762, " 10762 "},
      {"TEST CALLER  ", 5, " 5 "},
      {"NEWBORN", 0, " 0 "},
  };
  for (const GreetingCase& c : cases) {
    FakePlatform platform;
    platform.addDirectory("C:\\TRIBBS");
    GreetingWriter(platform, "C:\\TRIBBS\\", c.name, c.daysOld);
    EXPECT_EQ(platform.fileContents("C:\\TRIBBS\\SOLVARIN.BBS"), greetingText(congratulation(c.name, c.count)))
        << c.name;
    EXPECT_EQ(platform.writeCalls, 1u) << c.name << ": the lines were not written at once";
    EXPECT_EQ(platform.openCount(), 0u);
  }
}

// The other forms' lines, spelled out: the ANSI colours of @X0E and @X07, or none.
std::string ansiGreeting(const std::string& name, const std::string& count) {
  return testing::crlfLines({"   ", "   ",
                             "\x1b[0;1;33;40mCongratulations, " + name + "!  You are" + count + "days old today.",
                             "\x1b[0;37;40m", std::string(versionLine()), "   ", "   "}) +
         "\x1b[0m";
}
std::string plainGreeting(const std::string& name, const std::string& count) {
  return testing::crlfLines({"   ", "   ", "Congratulations, " + name + "!  You are" + count + "days old today.", "",
                             std::string(versionLine()), "   ", "   "});
}

struct FormCase {
  std::string name;
  std::string shownName;  // as the ANSI and plain forms show it
};

TEST(GreetingWriterTest, EachFormHasTheSameLinesAndOnlyTheBoardsHasTheNameAsRead) {
  const FormCase cases[] = {
      {"TEST CALLER", "TEST CALLER"},
      {"A\x1b[2JB", "A?[2JB"},  // a terminal's control: shown, not obeyed
      {"BELL\x07\x01", "BELL??"},
      {"DEL\x7f", "DEL?"},
      {"\xC9L\xC8NE \xFF", "\xC9L\xC8NE \xFF"},  // the PC's own characters pass as they are
      {"@X1FBLUE", "@X1FBLUE"},                  // a code in a name is no colour there
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(greetingText(GreetingForm::board, c.name, 5), greetingText(congratulation(c.name, " 5 "))) << c.name;
    EXPECT_EQ(greetingText(GreetingForm::ansi, c.name, 5), ansiGreeting(c.shownName, " 5 ")) << c.name;
    EXPECT_EQ(greetingText(GreetingForm::plain, c.name, 5), plainGreeting(c.shownName, " 5 ")) << c.name;
  }
}

TEST(GreetingWriterTest, WritesTheFormsAskedForAndStandardOutputLast) {
  FakePlatform platform;
  GreetingWriter(platform, "", "TEST CALLER", 5, {});
  EXPECT_EQ(platform.fileContents("SOLVARIN.ANS"), std::nullopt);
  EXPECT_EQ(platform.fileContents("SOLVARIN.ASC"), std::nullopt);
  EXPECT_EQ(platform.standardOutput, "");

  GreetingWriter(platform, "", "TEST CALLER", 5, {.ansi = true, .ascii = true, .toStandardOutput = true});
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"), greetingText(congratulation("TEST CALLER", " 5 ")));
  EXPECT_EQ(platform.fileContents("SOLVARIN.ANS"), ansiGreeting("TEST CALLER", " 5 "));
  EXPECT_EQ(platform.fileContents("SOLVARIN.ASC"), plainGreeting("TEST CALLER", " 5 "));
  EXPECT_EQ(platform.standardOutput, ansiGreeting("TEST CALLER", " 5 "));
  EXPECT_EQ(platform.writeCalls, 5u) << "each form in one write";

  // The first failure ends the writing: what came before it stays written.
  FakePlatform failing;
  failing.failOpen("SOLVARIN.ASC", 75);
  EXPECT_EQ(testing::raisedCode([&] {
              GreetingWriter(failing, "", "TEST CALLER", 5, {.ansi = true, .ascii = true, .toStandardOutput = true});
            }),
            75);
  EXPECT_NE(failing.fileContents("SOLVARIN.ANS"), std::nullopt);
  EXPECT_EQ(failing.standardOutput, "");
}

TEST(GreetingWriterTest, VersionLineIsPlainAscii) {
  const std::string_view line = versionLine();
  EXPECT_EQ(line.substr(0, 13), "   SOLVARIN v");
  for (const char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << int(c);
}

TEST(GreetingWriterTest, ASecondRunReplacesTheFile) {
  FakePlatform platform;
  platform.addFile("SOLVARIN.BBS", std::string(1000, 'x'));
  GreetingWriter(platform, "", "FIRST", 1);
  GreetingWriter(platform, "", "SECOND", 2);
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"), greetingText(congratulation("SECOND", " 2 ")));
}

TEST(GreetingWriterTest, AFullDiskIsCode61AndPutsNoPartOfAGreetingInPlace) {
  FakePlatform platform;
  platform.diskSpace = 30;
  EXPECT_EQ(testing::raisedCode([&] { GreetingWriter(platform, "", "TEST CALLER", 10762); }), 61);
  platform.closeAllFiles();
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"), std::nullopt);
}

TEST(GreetingWriterTest, TheScreenDeviceGetsTheLines) {
  FakePlatform platform;
  GreetingWriter(platform, "scrn:", "TEST CALLER", 10762);
  EXPECT_EQ(platform.screenOutput, greetingText(testing::kTypicalCongratulation));
}

}  // namespace
}  // namespace solvarin
