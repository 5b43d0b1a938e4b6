#include "check/check.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake_platform.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"

namespace solvarin {
namespace {

using testing::configText;
using testing::crlfLines;
using testing::dropFileText;
using testing::typicalBoard;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SetupCheckTest, ReportsWhatATypicalRunReadsAndWouldWriteAndWritesNothing) {
  FakePlatform platform;
  typicalBoard(platform);
  const CheckReport report = setupCheck(platform, platform);
  EXPECT_EQ(report.status, kSucceeded);
  for (const char* line : {
           "Configuration file: \"SOLVARIN.CFG\"\n  matches on disk: \"SOLVARIN.CFG\"\n",
           "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"\n",
           "Item 4 (display-file folder): \"C:\\TRIBBS\\\"\n",
           "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\"\n  matches on disk: \"C:\\TRIBBS\\TRIBBS.SYS\"\n",
           "Caller's name: \"TEST CALLER\"\n",
           "Birth date: item 11, \"07/15/70\"\n  stands for: 1970-07-15\n",
           "Today: 2000-01-01\n",
           "Count: 10762 days\n",
           "Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\"\n"
           "  matches on disk: no file yet; a run creates \"C:\\TRIBBS\\SOLVARIN.BBS\"\n"
           "  its folder: exists and can be written\n",
           "  Congratulations, TEST CALLER!  You are 10762 days old today.\n",
           "SOLVARIN v",
           "\nA run would write the display file.\n",
       }) {
    EXPECT_TRUE(contains(report.text, line)) << "no line " << line << " in\n" << report.text;
  }
  EXPECT_FALSE(contains(report.text, "Warning")) << report.text;
  EXPECT_FALSE(platform.fileContents("C:\\TRIBBS\\SOLVARIN.BBS").has_value());
  EXPECT_EQ(platform.clears, 0);
  EXPECT_TRUE(platform.consoleLines.empty());
  EXPECT_EQ(platform.openCount(), 0u);
}

TEST(SetupCheckTest, NamesTheDropFileItReadWhenItFallsBackToDoorSys) {
  FakePlatform platform;
  platform.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
  platform.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("TEST CALLER", "07-15-70")));
  platform.date = CalendarDate{2000, 1, 1};
  const CheckReport report = setupCheck(platform, platform);
  EXPECT_EQ(report.status, kSucceeded);
  EXPECT_TRUE(contains(report.text,
                       "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\"\n"
                       "  matches on disk: nothing; its folder holds no \"TRIBBS.SYS\" in any case\n"
                       "Drop file: \"C:\\TRIBBS\\DOOR.SYS\"\n  matches on disk: \"C:\\TRIBBS\\DOOR.SYS\"\n"
                       "Drop file read: \"C:\\TRIBBS\\DOOR.SYS\"\n"
                       "Caller's name: \"TEST CALLER\"\n"
                       "Birth date: line 32, \"07/15/70\"\n  stands for: 1970-07-15\n"))
      << report.text;
}

TEST(SetupCheckTest, NamesBothDropFilesTimesAndTheOneARunReads) {
  FakePlatform platform;
  typicalBoard(platform);
  platform.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("DOOR CALLER", "07-15-70")));
  platform.setWrittenAt("C:\\TRIBBS\\TRIBBS.SYS", 3600);
  platform.setWrittenAt("C:\\TRIBBS\\DOOR.SYS", 3600 + 61);
  const CheckReport report = setupCheck(platform, platform);
  EXPECT_EQ(report.status, kSucceeded);
  EXPECT_TRUE(contains(report.text,
                       "Both drop files are there: TRIBBS.SYS written 2000-01-01 01:00:00, DOOR.SYS written "
                       "2000-01-01 01:01:01\n  a run reads DOOR.SYS: of two regular files, DOOR.SYS is read when "
                       "it was written more than 2 seconds after TRIBBS.SYS, TRIBBS.SYS otherwise\n"))
      << report.text;
  EXPECT_TRUE(contains(report.text, "Caller's name: \"DOOR CALLER\"\n")) << report.text;
}

struct FailureCase {
  const char* name;
  std::function<void(FakePlatform&)> change;  // applied to the typical board
  std::vector<std::string> lines;             // in the report, in this order
};

TEST(SetupCheckTest, AFailureNamesTheStepThePathAndTheReasonAndExitsAsARunWould) {
  const FailureCase cases[] = {
      {"missing configuration", [](FakePlatform& p) { p = FakePlatform(); },
       {"FAILED while reading the configuration file.", "  path as formed: \"SOLVARIN.CFG\"",
        "  found on disk: nothing; its folder holds no \"SOLVARIN.CFG\" in any case",
        "  reason: No such file or directory", "  (empty line)", "  Cannot Find Configuration File!"}},
      {"missing drop file",
       [](FakePlatform& p) {
         p = FakePlatform();
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         p.addDirectory("C:\\TRIBBS");
       },
       {"Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\"",
        "  matches on disk: nothing; its folder holds no \"TRIBBS.SYS\" in any case",
        "FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\DOOR.SYS\"",
        "  found on disk: nothing; its folder holds no \"DOOR.SYS\" in any case",
        "  reason: No such file or directory", "  Cannot Find Configuration File!"}},
      {"missing drop folder",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\NODE9\\", "C:\\TRIBBS\\")); },
       {"FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\NODE9\\TRIBBS.SYS\"",
        "  found on disk: nothing; \"C:\\TRIBBS\\\" holds no folder \"NODE9\"",
        "  reason: No such file or directory", "  Unexpected Error - Program Terminated"}},
      {"too few items", [](FakePlatform& p) { p.addFile("solvarin.cfg", crlfLines({"B", "S", "C:\\TRIBBS\\"})); },
       {"FAILED while reading the configuration file.", "  path as formed: \"SOLVARIN.CFG\"",
        "  reason: the file ends before the last item a run reads (run error 62)",
        "  Unexpected Error - Program Terminated"}},
      {"rejected drop file",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\TRIBBS.SYS", dropFileText("TEST CALLER", "7/15/70")); },
       {"FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\TRIBBS.SYS\"",
        "  reason: no birth date in it (TRIBBS.SYS: neither item 10 nor item 11 has \"/\" as its "
        "third character; DOOR.SYS: line 32 holds no month and day)",
        "  Error in Drop File - Program Terminated"}},
      {"unreadable drop file", [](FakePlatform& p) { p.failRead("C:\\TRIBBS\\TRIBBS.SYS", 72); },
       {"FAILED while reading the drop file.", "  reason: Input/output error",
        "  Unexpected Error - Program Terminated"}},
      {"missing output folder",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\OUT\\")); },
       {"Count: 10762 days", "  its folder: does not exist", "FAILED while writing the display file.",
        "  path as formed: \"C:\\TRIBBS\\OUT\\SOLVARIN.BBS\"",
        "  found on disk: nothing; \"C:\\TRIBBS\\\" holds no folder \"OUT\"",
        "  reason: No such file or directory", "  (empty line)", "  (empty line)",
        "  Unexpected Error - Program Terminated"}},
      {"output folder not writable", [](FakePlatform& p) { p.makeReadOnly("C:\\TRIBBS"); },
       {"  its folder: exists but cannot be written", "FAILED while writing the display file.",
        "  path as formed: \"C:\\TRIBBS\\SOLVARIN.BBS\"", "  reason: Permission denied",
        "  Unexpected Error - Program Terminated"}},
  };
  for (const FailureCase& c : cases) {
    FakePlatform checked;
    typicalBoard(checked);
    c.change(checked);
    const CheckReport report = setupCheck(checked, checked);
    std::size_t from = 0;
    for (const std::string& line : c.lines) {
      const std::size_t at = report.text.find(line + "\n", from);
      ASSERT_NE(at, std::string::npos) << c.name << ": no line " << line << " (in order) in\n" << report.text;
      from = at + line.size();
    }
    EXPECT_TRUE(contains(report.text, "\nA run would not write the display file.\n")) << c.name;

    FakePlatform run;
    typicalBoard(run);
    c.change(run);
    EXPECT_EQ(report.status, RunSequence(run)) << c.name;
    EXPECT_EQ(report.status, kFailed) << c.name;
    EXPECT_EQ(checked.openCount(), 0u) << c.name;
  }
}

struct WarningCase {
  const char* name;
  std::string dropDir;
  std::string outputDir;
  const char* birthDate;
  std::string warning;
};

TEST(SetupCheckTest, WarnsOfWhatASysopMayNotMean) {
  const WarningCase cases[] = {
      {"no separator", "C:\\TRIBBS\\", "C:\\TRIBBS", "07/15/70",
       "Warning: item 4 does not end in \"\\\" or \"/\": a run creates \"C:\\TRIBBSSOLVARIN.BBS\" instead"},
      {"no separator in the drop-file folder", "C:\\TRIBBS", "C:\\TRIBBS\\", "07/15/70",
       "Warning: item 3 does not end in \"\\\" or \"/\": a run reads \"C:\\TRIBBSTRIBBS.SYS\" instead"},
      {"trailing spaces", "C:\\TRIBBS\\  ", "C:\\TRIBBS\\", "07/15/70",
       "Warning: item 3 ends in 2 spaces, which a run keeps as part of the path"},
      {"born after today", "C:\\TRIBBS\\", "C:\\TRIBBS\\", "07/15/2030",
       "Warning: the birth date is after today; the count is the days until it"},
  };
  for (const WarningCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    platform.addFile("solvarin.cfg", configText(c.dropDir, c.outputDir));
    platform.addFile(c.dropDir + "tribbs.sys", dropFileText("TEST CALLER", c.birthDate));
    const CheckReport report = setupCheck(platform, platform);
    EXPECT_TRUE(contains(report.text, c.warning + "\n")) << c.name << ":\n" << report.text;
  }
}

}  // namespace
}  // namespace solvarin
