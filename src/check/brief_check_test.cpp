#include "check/brief_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"

namespace solvarin {
namespace {

using testing::configText;
using testing::dropFileText;
using testing::typicalBoard;

struct BriefCase {
  const char* name;
  std::function<void(FakePlatform&)> change;  // applied to the typical board
  std::vector<std::string> lines;             // the whole report, line by line
};

// The brief report of each outcome, whole: the same run as the board's, so its
// status is the run's.
TEST(BriefSetupCheckTest, GivesEachOutcomesEssentialsAndTheRunsStatus) {
  const BriefCase cases[] = {
      {"typical board",
       [](FakePlatform&) {},
       {"Configuration file: \"SOLVARIN.CFG\", read", "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"",
        "Item 4 (display-file folder): \"C:\\TRIBBS\\\"", "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read",
        "Caller's name: \"TEST CALLER\"", "Birth date: item 11, \"07/15/70\"", "  stands for: 1970-07-15",
        "Today: 2000-01-01", "Count: 10762 days",
        "Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\", a run creates \"C:\\TRIBBS\\SOLVARIN.BBS\"",
        "A board run shows on the console:", "  (empty line)", "A run would write the display file."}},
      {"no configuration file",
       [](FakePlatform& p) { p = FakePlatform(); },
       {"Configuration file: \"SOLVARIN.CFG\", fails: No such file or directory", "A board run shows on the console:",
        "  (empty line)", "  Cannot Find Configuration File!", "A run would not write the display file."}},
      {"rejected drop file",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\TRIBBS.SYS", dropFileText("TEST CALLER", "7/15/70")); },
       {"Configuration file: \"SOLVARIN.CFG\", read", "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"",
        "Item 4 (display-file folder): \"C:\\TRIBBS\\\"", "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read",
        "Drop file rejected: no birth date in it (TRIBBS.SYS: neither item 10 nor item 11 has \"/\" as its third "
        "character; DOOR.SYS: line 32 holds no month and day)",
        "A board run shows on the console:", "  Error in Drop File - Program Terminated",
        "A run would not write the display file."}},
      {"display folder not writable",
       [](FakePlatform& p) { p.makeReadOnly("C:\\TRIBBS"); },
       {"Configuration file: \"SOLVARIN.CFG\", read", "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"",
        "Item 4 (display-file folder): \"C:\\TRIBBS\\\"", "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read",
        "Caller's name: \"TEST CALLER\"", "Birth date: item 11, \"07/15/70\"", "  stands for: 1970-07-15",
        "Today: 2000-01-01", "Count: 10762 days",
        "Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\", fails: Permission denied",
        "A board run shows on the console:", "  (empty line)", "  (empty line)",
        "  Unexpected Error - Program Terminated", "A run would not write the display file."}},
  };
  for (const BriefCase& c : cases) {
    FakePlatform checked;
    typicalBoard(checked);
    c.change(checked);
    const CheckReport report = briefSetupCheck(checked, checked);
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(report.text, expected) << c.name;

    FakePlatform run;
    typicalBoard(run);
    c.change(run);
    EXPECT_EQ(report.status, RunSequence(run)) << c.name;
    EXPECT_EQ(checked.openCount(), 0u) << c.name;
    EXPECT_FALSE(checked.fileContents("C:\\TRIBBS\\SOLVARIN.BBS").has_value()) << c.name;
  }
}

}  // namespace
}  // namespace solvarin
