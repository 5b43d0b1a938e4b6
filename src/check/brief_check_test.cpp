/*
 * Runs briefSetupCheck on in-memory boards and compares the text and status it returns. Each table
 * case starts from the typical board, lets its change alter or replace that board, and then makes
 * the report. The outcome cases compare the whole report and repeat the run itself on a second
 * board prepared the same way, while the warning cases look only for chosen pieces in order. The
 * remaining tests cover the extra display formats and a report without warnings.
 */
#include "check/brief_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"
#include "version.h"

namespace solvarin {
namespace {

using testing::configText;
using testing::crlfLines;
using testing::dropFileText;
using testing::typicalBoard;

// Both tables use this type but match the lines differently: the outcome cases need the complete
// report, one entry a line, while the warning cases accept pieces of lines, and an entry with a
// newline inside it ties two lines together.
struct BriefCase {
  const char* name;
  std::function<void(FakePlatform&)> change;  // applied to the typical board
  std::vector<std::string> lines;             // the report's lines: all, or some in this order
};

// The brief report of each outcome, whole: the same run as the board's, so its
// status is the run's.
TEST(BriefSetupCheckTest, GivesEachOutcomesEssentialsAndTheRunsStatus) {
  // The count can be worked out by hand: from 1970-07-15 to 2000-07-15 is 30 * 365 + 8 leap days =
  // 10958 days, and 2000-01-01 lies 196 days before that, which leaves 10762.
  const BriefCase cases[] = {
      {"typical board",
       [](FakePlatform&) {},
       {"Working folder: \"C:\\TRIBBS\"",
        "Configuration file: \"SOLVARIN.CFG\", read",
        "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"",
        "Item 4 (display-file folder): \"C:\\TRIBBS\\\"",
        "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read",
        "Caller's name: \"TEST CALLER\"",
        "Birth date: item 11, \"07/15/70\"",
        "  stands for: 1970-07-15",
        "Today: 2000-01-01",
        "Count: 10762 days",
        "Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\", a run creates \"C:\\TRIBBS\\SOLVARIN.BBS\"",
        "A board run shows on the console:",
        "  (empty line)",
        "",
        "The display file as the caller will see it:",
        "     ",
        "     ",
        "  Congratulations, TEST CALLER!  You are 10762 days old today.",
        "  ",
        "     SOLVARIN v" SOLVARIN_VERSION " - Copyright (C) 2026 The Solvarin Developers",
        "     ",
        "     ",
        "",
        "A run would write the display file."}},
      {"no configuration file",
       [](FakePlatform& p) { p = FakePlatform(); },
       {"Working folder: \"C:\\TRIBBS\"", "Configuration file: \"SOLVARIN.CFG\", fails: No such file or directory",
        "A board run shows on the console:", "  (empty line)", "  Cannot Find Configuration File!",
        "A run would not write the display file."}},
      {"rejected drop file",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\TRIBBS.SYS", dropFileText("TEST CALLER", "7/15/70")); },
       {"Working folder: \"C:\\TRIBBS\"", "Configuration file: \"SOLVARIN.CFG\", read",
        "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"", "Item 4 (display-file folder): \"C:\\TRIBBS\\\"",
        "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read",
        "Drop file rejected: no birth date in it (TRIBBS.SYS: neither item 10 nor item 11 has \"/\" as its third "
        "character)",
        "A board run shows on the console:", "  Error in Drop File - Program Terminated",
        "A run would not write the display file."}},
      {"rejected DOOR.SYS, described as one",
       [](FakePlatform& p) {
         // Starting from an empty platform removes the typical board's TRIBBS.SYS, so the run goes
         // on to DOOR.SYS. The configuration goes with it and has to be added again.
         p = FakePlatform();
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         // Seven digits without separators give no month and day, so the file is read and then
         // rejected, and the report adds its warning about a day number.
         p.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("TEST CALLER", "2440783")));
       },
       {"Working folder: \"C:\\TRIBBS\"", "Configuration file: \"SOLVARIN.CFG\", read",
        "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"", "Item 4 (display-file folder): \"C:\\TRIBBS\\\"",
        "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", not there", "Drop file: \"C:\\TRIBBS\\DOOR.SYS\", read",
        "Drop file rejected: no birth date in it (DOOR.SYS: line 32 holds no month and day)",
        "Warning: DOOR.SYS line 32 is a 7-digit number: Mystic's day number, where a run needs MM/DD/YY",
        "A board run shows on the console:", "  Error in Drop File - Program Terminated",
        "A run would not write the display file."}},
      {"display folder not writable",
       [](FakePlatform& p) { p.makeReadOnly("C:\\TRIBBS"); },
       {"Working folder: \"C:\\TRIBBS\"", "Configuration file: \"SOLVARIN.CFG\", read",
        "Item 3 (drop-file folder): \"C:\\TRIBBS\\\"", "Item 4 (display-file folder): \"C:\\TRIBBS\\\"",
        "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read", "Caller's name: \"TEST CALLER\"",
        "Birth date: item 11, \"07/15/70\"", "  stands for: 1970-07-15", "Today: 2000-01-01", "Count: 10762 days",
        "Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\", fails: Permission denied",
        "A board run shows on the console:", "  (empty line)", "  (empty line)",
        "  Unexpected Error - Program Terminated", "A run would not write the display file."}},
  };
  for (const BriefCase& c : cases) {
    FakePlatform checked;
    typicalBoard(checked);
    c.change(checked);
    // One object serves as both the platform and the path inspector, so the facts about paths and
    // the files read come from the same board.
    const CheckReport report = briefSetupCheck(checked, checked);
    // Every entry gets its own newline, so an empty entry stands for an empty line. Comparing the
    // whole text also catches a line too many or one out of place.
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(report.text, expected) << c.name;

    // The real run gets a board of its own, as it may write the display file, and the checks below
    // need the first board as the report left it.
    FakePlatform run;
    typicalBoard(run);
    c.change(run);
    EXPECT_EQ(report.status, RunSequence(run)) << c.name;
    // Files must be closed on the failing paths too, so this holds for each outcome and not just
    // for the successful one.
    EXPECT_EQ(checked.openCount(), 0u) << c.name;
    // Even where the report says that a run would write the display file, the check itself must
    // leave none behind.
    EXPECT_FALSE(checked.fileContents("C:\\TRIBBS\\SOLVARIN.BBS").has_value()) << c.name;
  }
}

// The full report's warnings that matter on DOS, in its words, where the brief
// report has the fact they are about. (The in-memory platform's files are all
// written today: an old drop file's warning is a case of the DOS tests.)
TEST(BriefSetupCheckTest, WarnsAsTheFullReportDoes) {
  // An entry may stop short of the line's end: the last "Count: " of the case born after today
  // requires that a count follows the warning, whatever its number.
  const BriefCase cases[] = {
      {"display folder without its separator",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS")); },
       {"Item 4 (display-file folder): \"C:\\TRIBBS\"",
        "Warning: item 4 does not end in \"\\\" or \"/\": a run creates \"C:\\TRIBBSSOLVARIN.BBS\" instead",
        "Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read"}},
      {"drop folder without its separator",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS", "C:\\TRIBBS\\")); },
       {"Item 3 (drop-file folder): \"C:\\TRIBBS\"",
        "Warning: item 3 does not end in \"\\\" or \"/\": a run reads \"C:\\TRIBBSTRIBBS.SYS\" instead"}},
      {"a device needs no separator",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "NULL:")); },
       // No warning between the two lines.
       {"Item 4 (display-file folder): \"NULL:\"\nDrop file: \"C:\\TRIBBS\\TRIBBS.SYS\", read"}},
      {"both drop files",
       [](FakePlatform& p) {
         // This name differs from the typical board's TEST CALLER, so the caller line shows which
         // of the two files was read.
         p.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("DOOR CALLER", "07-15-70")));
         p.setWrittenAt("C:\\TRIBBS\\TRIBBS.SYS", 3600);
         // The report shows 3600 as 01:00:00 and this time as 01:01:01. The gap of 61 seconds is
         // over the 2 seconds the rule allows, so DOOR.SYS is read.
         p.setWrittenAt("C:\\TRIBBS\\DOOR.SYS", 3600 + 61);
       },
       {"Drop file: \"C:\\TRIBBS\\DOOR.SYS\", read",
        "Both drop files are there: TRIBBS.SYS written 2000-01-01 01:00:00, DOOR.SYS written 2000-01-01 01:01:01",
        "  a run reads DOOR.SYS: of two regular files, DOOR.SYS is read when it was written more than 2 seconds "
        "after TRIBBS.SYS, TRIBBS.SYS otherwise",
        "Caller's name: \"DOOR CALLER\""}},
      {"born after today",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\tribbs.sys", dropFileText("TEST CALLER", "07/15/2030")); },
       {"Today: 2000-01-01", "Warning: the birth date is after today; the count is the days until it", "Count: "}},
      {"born today",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\tribbs.sys", dropFileText("TEST CALLER", "01/01/00")); },
       {"Warning: the birth date is today, so the count is 0 days; a board that writes today's date in place of "
        "the birth date counts 0 for every caller",
        "Count: 0 days"}},
  };
  for (const BriefCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    c.change(platform);
    const CheckReport report = briefSetupCheck(platform, platform);
    std::size_t from = 0;
    for (const std::string& line : c.lines) {
      // Searching from the end of the previous match enforces the order but lets other lines stand
      // between two entries. To show that nothing stands between them, they must be one entry with
      // a newline inside.
      const std::size_t at = report.text.find(line, from);
      // A failed search has to stop here: npos plus the entry's length wraps round to a small
      // offset, 9 for an entry of 10 characters, and the next search would start near the top
      // again. The assertion leaves the whole test, so later cases do not run either.
      ASSERT_NE(at, std::string::npos) << c.name << ": no line \"" << line << "\" (in order) in\n" << report.text;
      from = at + line.size();
    }
  }
}

// Where the board has nothing doubtful, the brief report warns of nothing.
TEST(BriefSetupCheckTest, NamesEachFormARunWouldWrite) {
  FakePlatform platform;
  testing::typicalBoard(platform);
  // The two extra formats each add a display file beside SOLVARIN.BBS, while standard output adds
  // a line to the report and no file.
  const CheckReport report =
      briefSetupCheck(platform, platform, DisplayFormats{.ansi = true, .ascii = true, .toStandardOutput = true});
  EXPECT_EQ(report.status, kSucceeded);
  // Each text is searched for from the start, so their order is not tested. The newline ending the
  // first three makes sure nothing follows the path on its line. The byte count depends on the
  // exact greeting and has to follow any change to it.
  for (const char* line : {"Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\", a run creates \"C:\\TRIBBS\\SOLVARIN.BBS\"\n",
                           "Display file: \"C:\\TRIBBS\\SOLVARIN.ANS\", a run creates \"C:\\TRIBBS\\SOLVARIN.ANS\"\n",
                           "Display file: \"C:\\TRIBBS\\SOLVARIN.ASC\", a run creates \"C:\\TRIBBS\\SOLVARIN.ASC\"\n",
                           "Standard output: the greeting in ANSI colours (175 bytes)"}) {
    EXPECT_NE(report.text.find(line), std::string::npos) << line << " in\n" << report.text;
  }
}

// The search is for the bare word, so a warning about anything fails this test, and so would an
// ordinary line that happened to contain "Warning".
TEST(BriefSetupCheckTest, WarnsOfNothingOnATypicalBoard) {
  FakePlatform platform;
  typicalBoard(platform);
  EXPECT_EQ(briefSetupCheck(platform, platform).text.find("Warning"), std::string::npos);
}

}  // namespace
}  // namespace solvarin
