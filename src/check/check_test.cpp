/*
 * Exercises the setup check against fake boards and compares its report and exit status with what
 * is expected of a board run. The tests fill a FakePlatform with a configuration and drop files,
 * alter it where a case needs it, and pass that one object as both the platform and the path
 * inspector, so both views describe the same disk. The table-driven tests build a fresh board for
 * every case, so nothing carries over from one row to the next. Failure cases also perform the
 * real run on a second, equally altered board, and the date cases put the full and the brief check
 * through the same rows.
 */
#include "check/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "check/brief_check.h"
#include "platform/fake_platform.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"

namespace solvarin {
namespace {

using testing::configText;
using testing::crlfLines;
using testing::dropFileText;
using testing::typicalBoard;

// Plain substring search over the whole report. A part may hold line ends of its own, which is how
// the tests pin lines that must follow each other directly; a leading or trailing line end ties
// the match to the start or end of a line.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each of `lines` is a whole line of `text`, in that order.
::testing::AssertionResult linesInOrder(const std::string& text, const std::vector<std::string>& lines) {
  // Where the next search starts. It moves only forward, so an expected line that stands earlier
  // in the report than its predecessor is not found.
  std::size_t from = 0;
  for (const std::string& line : lines) {
    // The line end is part of what is searched for, so a report line that goes on after the
    // expected text does not match.
    const std::size_t at = text.find(line + "\n", from);
    if (at == std::string::npos)
      return ::testing::AssertionFailure() << "no line " << line << " (in order) in\n" << text;
    // Moving past the match makes repeated expectations count separately: two "  (empty line)"
    // entries need two such lines in the report. Other lines may stand between the expected ones.
    from = at + line.size();
  }
  return ::testing::AssertionSuccess();
}

// The baseline for the other tests: a board where everything is found, with no warning and a
// successful status. The count can be checked by hand: 1970-07-15 is 195 days after 1970-01-01 and
// 2000-01-01 is 10957 days after it, and 10957 - 195 = 10762.
TEST(SetupCheckTest, ReportsWhatATypicalRunReadsAndWouldWriteAndWritesNothing) {
  FakePlatform platform;
  typicalBoard(platform);
  const CheckReport report = setupCheck(platform, platform);
  EXPECT_EQ(report.status, kSucceeded);
  // Each fragment is searched for from the top, so their order among themselves is not tested;
  // only lines joined inside one fragment must be neighbours. "SOLVARIN v" stops before the
  // version number, so a new version does not break the test.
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
  // From here on the checks are on the board, not the report: the display file was described but
  // not created, the screen was not cleared, no console line came out and no file was left open.
  EXPECT_FALSE(platform.fileContents("C:\\TRIBBS\\SOLVARIN.BBS").has_value());
  EXPECT_EQ(platform.clears, 0);
  EXPECT_TRUE(platform.consoleLines.empty());
  EXPECT_EQ(platform.openCount(), 0u);
}

TEST(SetupCheckTest, ReportsEachFormARunWouldWriteAndTheFirstThatFails) {
  FakePlatform platform;
  typicalBoard(platform);
  const DisplayFormats all{.ansi = true, .ascii = true, .toStandardOutput = true};
  const CheckReport report = setupCheck(platform, platform, all);
  EXPECT_EQ(report.status, kSucceeded);
  EXPECT_TRUE(linesInOrder(
      report.text,
      {"Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\"", "Display file: \"C:\\TRIBBS\\SOLVARIN.ANS\"",
       "Display file: \"C:\\TRIBBS\\SOLVARIN.ASC\"",
       "Standard output: the greeting in ANSI colours (175 bytes), after the "
       "display files; no clear-screen or cursor codes",
       "  Congratulations, TEST CALLER!  You are 10762 days old today.", "A run would write the display file."}));
  // The report has just described both of these outputs, so finding them absent shows that the
  // extra forms are simulated too.
  EXPECT_EQ(platform.fileContents("C:\\TRIBBS\\SOLVARIN.ANS"), std::nullopt);
  EXPECT_EQ(platform.standardOutput, "");

  // A folder standing under the file's name makes the .ANS write fail, while the .BBS before it
  // still succeeds. The same board can be reused because the first check left no files on it.
  platform.addDirectory("C:\\TRIBBS\\SOLVARIN.ANS");
  const CheckReport failed = setupCheck(platform, platform, all);
  EXPECT_EQ(failed.status, kFailed);
  EXPECT_TRUE(linesInOrder(failed.text,
                           {"FAILED while writing the display file.", "  path as formed: \"C:\\TRIBBS\\SOLVARIN.ANS\"",
                            "A run would not write the display file."}));
  // The check stops at the first form that fails, as its report of a run does, so the .ASC that
  // would come next must not be mentioned at all.
  EXPECT_FALSE(contains(failed.text, "SOLVARIN.ASC")) << failed.text;
}

// The board is built by hand, not with typicalBoard, because that one has a TRIBBS.SYS and the
// fallback needs it to be absent.
TEST(SetupCheckTest, NamesTheDropFileItReadWhenItFallsBackToDoorSys) {
  FakePlatform platform;
  platform.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
  platform.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("TEST CALLER", "07-15-70")));
  platform.date = CalendarDate{2000, 1, 1};
  const CheckReport report = setupCheck(platform, platform);
  EXPECT_EQ(report.status, kSucceeded);
  // One unbroken fragment, so it also proves that the failed look for TRIBBS.SYS is reported
  // before DOOR.SYS and that nothing, such as a warning, stands between these lines.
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
  // The second drop file carries another caller's name, so the name in the report shows which file
  // was really read, whatever the explanation line claims.
  platform.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("DOOR CALLER", "07-15-70")));
  platform.setWrittenAt("C:\\TRIBBS\\TRIBBS.SYS", 3600);
  // The times are seconds that the fake shows from 2000-01-01 00:00:00: 3600 is 01:00:00 and 3661
  // is 01:01:01. DOOR.SYS is 61 seconds newer, well over the 2 seconds it needs to be preferred.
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

// The change is kept as a function and not as a prepared board because it is applied twice, once
// to the board that is checked and once to the board that is run.
struct FailureCase {
  const char* name;
  std::function<void(FakePlatform&)> change;  // applied to the typical board
  std::vector<std::string> lines;             // in the report, in this order
};

TEST(SetupCheckTest, AFailureNamesTheStepThePathAndTheReasonAndExitsAsARunWould) {
  // The rows follow the order of a run: configuration, drop file, display file. The last expected
  // lines are the console output, which differs by step: a missing configuration shows one empty
  // line before its message, a failed display file two. The full-disk row takes the file's size
  // from the greeting fixture, so a changed greeting text does not need a new number here.
  const FailureCase cases[] = {
      {"missing configuration",
       [](FakePlatform& p) { p = FakePlatform(); },
       {"FAILED while reading the configuration file.", "  path as formed: \"SOLVARIN.CFG\"",
        "  found on disk: nothing; its folder holds no \"SOLVARIN.CFG\" in any case",
        "  reason: No such file or directory", "  (empty line)", "  Cannot Find Configuration File!"}},
      {"missing drop file",
       [](FakePlatform& p) {
         // Starting again from an empty platform removes the typical board's TRIBBS.SYS. With
         // neither drop file there, the failure names DOOR.SYS, the last one tried, and the
         // console line is the same as for a missing configuration.
         p = FakePlatform();
         // Stored in lower case although a run asks for "SOLVARIN.CFG". Since this case must get
         // as far as the drop file, it also shows that the name is matched in any case.
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         // The empty folder keeps this case apart from the missing drop folder below, which is
         // blamed on TRIBBS.SYS and ends in "Unexpected Error" instead.
         p.addDirectory("C:\\TRIBBS");
       },
       {"Drop file: \"C:\\TRIBBS\\TRIBBS.SYS\"",
        "  matches on disk: nothing; its folder holds no \"TRIBBS.SYS\" in any case",
        "FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\DOOR.SYS\"",
        "  found on disk: nothing; its folder holds no \"DOOR.SYS\" in any case", "  reason: No such file or directory",
        "  Cannot Find Configuration File!"}},
      {"missing drop folder",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\NODE9\\", "C:\\TRIBBS\\")); },
       {"FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\NODE9\\TRIBBS.SYS\"",
        "  found on disk: nothing; \"C:\\TRIBBS\\\" holds no folder \"NODE9\"", "  reason: No such file or directory",
        "  Unexpected Error - Program Terminated"}},
      {"too few items",
       [](FakePlatform& p) {
         // Three complete items where four are needed, the last with its line end. The next row
         // has four lines but still counts 3 items, because its fourth has neither a comma nor a
         // line end to close it.
         p.addFile("solvarin.cfg", crlfLines({"B", "S", "C:\\TRIBBS\\"}));
       },
       {"FAILED while reading the configuration file.", "  path as formed: \"SOLVARIN.CFG\"",
        "  reason: the file ends before the last item a run reads (run error 62)",
        "  the file holds 3 items, in 3 lines; a run reads 4 items", "  its last line ends in a line end",
        "  Unexpected Error - Program Terminated"}},
      {"last item without a line end",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", "B\r\nS\r\nC:\\TRIBBS\\\r\nC:\\TRIBBS\\"); },
       {"FAILED while reading the configuration file.",
        "  reason: the file ends before the last item a run reads (run error 62)",
        "  the file holds 3 items, in 4 lines; a run reads 4 items",
        "  its last line has no line end, and an item ends only at a comma or a line end"}},
      {"empty configuration",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", ""); },
       {"FAILED while reading the configuration file.", "  the file holds 0 items, in 0 lines; a run reads 4 items",
        "  the file is empty"}},
      {"too few items in the drop file",
       [](FakePlatform& p) {
         // Items and lines are counted separately. "SECRET,10" is one line but two items, and the
         // \x1A character ends the file, so the "9" after it is not seen. That leaves 8 lines; the
         // last, "X", has no line end and is no item, so the items are 7 from the other lines plus
         // 1 for the comma, 8 in all.
         p.addFile("C:\\TRIBBS\\TRIBBS.SYS", "1\r\nTEST CALLER\r\nSECRET,10\r\nN\r\nY\r\n45\r\n555\r\nX\x1A\r\n9\r\n");
       },
       {"FAILED while reading the drop file.",
        "  reason: the file ends before the last item a run reads (run error 62)",
        "  the file holds 8 items, in 8 lines; a run reads 11 items",
        "  its last line has no line end, and an item ends only at a comma or a line end"}},
      {"rejected drop file",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\TRIBBS.SYS", dropFileText("TEST CALLER", "7/15/70")); },
       {"FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\TRIBBS.SYS\"",
        "  reason: no birth date in it (TRIBBS.SYS: neither item 10 nor item 11 has \"/\" as its "
        "third character)",
        "  item 10 holds: \"7/15/70\"", "  item 11 holds: \"1\"", "  Error in Drop File - Program Terminated"}},
      {"DOOR.SYS without a birth date",
       [](FakePlatform& p) {
         p = FakePlatform();
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         // The line is present and has its slashes in the right places, yet zeros name no month or
         // day, so it is rejected for its content and not for its form.
         p.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("TEST CALLER", "00/00/00")));
       },
       {"FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\DOOR.SYS\"",
        "  reason: no birth date in it (DOOR.SYS: line 32 holds no month and day)", "  line 32 holds: \"00/00/00\"",
        "  DOOR.SYS holds " + std::to_string(testing::doorFileLines("", "").size()) +
            " lines; a run reads 32, the birth date from line 32",
        "  Error in Drop File - Program Terminated"}},
      {"DOOR.SYS too short",
       [](FakePlatform& p) {
         p = FakePlatform();
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         std::vector<std::string> lines = testing::doorFileLines("TEST CALLER", "07/15/70");
         lines.resize(20);
         p.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(lines) + "last");
       },
       {"FAILED while reading the drop file.", "  DOOR.SYS holds 21 lines; a run reads 32, the birth date from line 32",
        "  its last line has no line end", "  Error in Drop File - Program Terminated"}},
      {"drop folder that cannot be listed",
       [](FakePlatform& p) {
         p = FakePlatform();
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         // When the folder cannot be listed, a name can only be tried as written or upper-cased,
         // so the report must not claim that the file is missing in any case.
         p.makeUnlisted("C:\\TRIBBS");
       },
       {"  matches on disk: nothing under \"TRIBBS.SYS\"; its folder cannot be listed (Permission denied), so a "
        "run finds a name there only as written or upper-cased",
        "FAILED while reading the drop file.", "  path as formed: \"C:\\TRIBBS\\DOOR.SYS\"",
        "  found on disk: nothing under \"DOOR.SYS\"; its folder cannot be listed (Permission denied), so a run "
        "finds a name there only as written or upper-cased",
        "  Cannot Find Configuration File!"}},
      {"drop folder in a folder that cannot be listed",
       [](FakePlatform& p) {
         p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\NODE9\\", "C:\\TRIBBS\\"));
         // Here it is the parent that cannot be listed, so the report must name the folder NODE9
         // as what was not found, not the drop file inside it.
         p.makeUnlisted("C:\\TRIBBS");
       },
       {"FAILED while reading the drop file.",
        "  found on disk: nothing; no folder \"NODE9\" is found: \"C:\\TRIBBS\\\" cannot be listed (Permission "
        "denied), so a run finds a name there only as written or upper-cased"}},
      {"unreadable drop file",
       [](FakePlatform& p) { p.failRead("C:\\TRIBBS\\TRIBBS.SYS", 72); },
       {"FAILED while reading the drop file.", "  reason: Input/output error",
        "  Unexpected Error - Program Terminated"}},
      {"missing output folder",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\OUT\\")); },
       {"Count: 10762 days", "  its folder: does not exist", "FAILED while writing the display file.",
        "  path as formed: \"C:\\TRIBBS\\OUT\\SOLVARIN.BBS\"",
        "  found on disk: nothing; \"C:\\TRIBBS\\\" holds no folder \"OUT\"", "  reason: No such file or directory",
        "  (empty line)", "  (empty line)", "  Unexpected Error - Program Terminated"}},
      {"output folder not writable",
       [](FakePlatform& p) { p.makeReadOnly("C:\\TRIBBS"); },
       {"  its folder: exists but cannot be written", "FAILED while writing the display file.",
        "  path as formed: \"C:\\TRIBBS\\SOLVARIN.BBS\"", "  reason: Permission denied",
        "  Unexpected Error - Program Terminated"}},
      {"full disk",
       [](FakePlatform& p) { p.diskSpace = 100; },
       {"FAILED while writing the display file.",
        "  found on disk: no file yet; a run creates \"C:\\TRIBBS\\SOLVARIN.BBS\"",
        "  reason: No space left on device (the display file is " +
            std::to_string(testing::greetingText(testing::kTypicalCongratulation).size()) +
            " bytes; the free space on the disk allows 100)",
        "  (empty line)", "  (empty line)", "  Unexpected Error - Program Terminated"}},
  };
  for (const FailureCase& c : cases) {
    // The change comes after typicalBoard, so it can override single files or, by assigning a new
    // FakePlatform, drop the typical board altogether.
    FakePlatform checked;
    typicalBoard(checked);
    c.change(checked);
    const CheckReport report = setupCheck(checked, checked);
    EXPECT_TRUE(linesInOrder(report.text, c.lines)) << c.name;
    EXPECT_TRUE(contains(report.text, "\nA run would not write the display file.\n")) << c.name;

    // The real run gets its own board with the same change, so it starts from the state the check
    // started from and neither can influence the other.
    FakePlatform run;
    typicalBoard(run);
    c.change(run);
    EXPECT_EQ(report.status, RunSequence(run)) << c.name;
    // The comparison above would also hold if both had succeeded; this one makes sure that the
    // case really fails.
    EXPECT_EQ(report.status, kFailed) << c.name;
    // A failure part way through must still close what was opened by then.
    EXPECT_EQ(checked.openCount(), 0u) << c.name;
  }
}

// The two folders go into the configuration exactly as given, with their blanks and quotes. The
// warning may include the lines around it, where a case has to show what stands next to it.
struct WarningCase {
  const char* name;
  std::string dropDir;
  std::string outputDir;
  const char* birthDate;
  std::string warning;
};

TEST(SetupCheckTest, WarnsOfWhatASysopMayNotMean) {
  // The rows with blanks expect them written out as <space> and <tab>, so that a sysop can see
  // them. "Blanks inside" is the negative case: items 3 and 4 must follow each other directly,
  // which leaves no room for a warning. "Born today" reads the year 00 as 2000, and with today at
  // 2000-01-01 the count is 0.
  const WarningCase cases[] = {
      {"no separator", "C:\\TRIBBS\\", "C:\\TRIBBS", "07/15/70",
       "Warning: item 4 does not end in \"\\\" or \"/\": a run creates \"C:\\TRIBBSSOLVARIN.BBS\" instead"},
      {"no separator in the drop-file folder", "C:\\TRIBBS", "C:\\TRIBBS\\", "07/15/70",
       "Warning: item 3 does not end in \"\\\" or \"/\": a run reads \"C:\\TRIBBSTRIBBS.SYS\" instead"},
      {"trailing spaces", "C:\\TRIBBS\\  ", "C:\\TRIBBS\\", "07/15/70",
       "Item 3 (drop-file folder): \"C:\\TRIBBS\\<space><space>\"\n"
       "Warning: item 3 ends in 2 spaces, which a run keeps as part of the path"},
      {"leading tab", "C:\\TRIBBS\\", "\tC:\\TRIBBS\\", "07/15/70",
       "Item 4 (display-file folder): \"<tab>C:\\TRIBBS\\\"\n"
       "Warning: item 4 begins with 1 tab, which a run keeps as part of the path"},
      {"blanks at both ends", "\t\tC:\\TRIBBS\\ \t", "C:\\TRIBBS\\", "07/15/70",
       "Item 3 (drop-file folder): \"<tab><tab>C:\\TRIBBS\\<space><tab>\"\n"
       "Warning: item 3 begins with 2 tabs and ends in 1 space and 1 tab, which a run keeps as part of the path"},
      {"blanks inside are no warning", "C:\\MY  BBS\\", "C:\\TRIBBS\\", "07/15/70",
       "Item 3 (drop-file folder): \"C:\\MY  BBS\\\"\nItem 4 (display-file folder): \"C:\\TRIBBS\\\""},
      {"nothing but blanks, quoted", "C:\\TRIBBS\\", "\" \t\"", "07/15/70",
       "Item 4 (display-file folder): \"<space><tab>\"\n"
       "Warning: item 4 is nothing but 1 space and 1 tab, which a run keeps as part of the path"},
      {"born after today", "C:\\TRIBBS\\", "C:\\TRIBBS\\", "07/15/2030",
       "Warning: the birth date is after today; the count is the days until it"},
      {"born today", "C:\\TRIBBS\\", "C:\\TRIBBS\\", "01/01/00",
       "Warning: the birth date is today, so the count is 0 days; a board that writes today's date in place of "
       "the birth date counts 0 for every caller\nCount: 0 days"},
  };
  for (const WarningCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    platform.addFile("solvarin.cfg", configText(c.dropDir, c.outputDir));
    // The folder and the name are joined with nothing between them, as a run joins them. For
    // "C:\TRIBBS" this creates "C:\TRIBBStribbs.sys", the very file that a run reads there; with a
    // separator added, the row would not match its own warning.
    platform.addFile(c.dropDir + "tribbs.sys", dropFileText("TEST CALLER", c.birthDate));
    const CheckReport report = setupCheck(platform, platform);
    EXPECT_TRUE(contains(report.text, c.warning + "\n")) << c.name << ":\n" << report.text;
  }
}

// A DOOR.SYS as boards write it, with the birth date's line changed to `line32`.
std::string doorFileWith(const std::string& line32) { return crlfLines(testing::doorFileLines("TEST CALLER", line32)); }

// A DOOR.SYS one line short: line 31 left out, so that the birth date stands on it.
std::string doorFileOneLineShort(std::size_t keptLines) {
  std::vector<std::string> lines = testing::doorFileLines("TEST CALLER", "07/15/70");
  lines.erase(lines.begin() + 30);
  // The length is set after the removal, so keptLines counts lines of the shortened file: 31 ends
  // it on the birth date, 30 cuts the birth date off as well. A number above the length would pad
  // the file with empty lines.
  lines.resize(keptLines);
  return crlfLines(lines);
}

// The report's lines that begin "Warning: ".
std::vector<std::string> warningsIn(const std::string& report) {
  std::vector<std::string> warnings;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // Only a line that begins with the word counts, so the same word inside a quoted item or a
    // reason is not taken for a warning.
    if (line.starts_with("Warning: ")) warnings.push_back(line);
  }
  return warnings;
}

// The warnings are the complete list for the row, not a sample: a missing warning fails the row,
// and so does an additional one.
struct DateQuirkCase {
  const char* name;
  const char* dropFile;  // "TRIBBS.SYS" or "DOOR.SYS", alone in the folder
  std::string text;
  CalendarDate today;
  std::vector<std::string> warnings;  // a part of each warning line, in order; none when empty
};

// Both checks name the dates boards write in place of a birth date, with the same
// warnings, and nothing else that a birth date merely near them has.
TEST(SetupCheckTest, BothChecksNameTheDatesBoardsWriteInPlaceOfABirthDate) {
  const CalendarDate jan1y2000{2000, 1, 1};
  // A year before 29 February 2000 there was no such day, so the limit for a sign-up date falls on
  // 1 March 1999: that date gives no warning and 2 March 1999 does. On 2000-01-01 the same limit
  // is 1 January 1999, again without a warning on the day itself.
  const CalendarDate leapDay{2000, 2, 29};
  const std::string born = "the birth date is today";
  // Most warnings have a near miss beside them. 15/07/70 is taken as day first because 15 is no
  // month and 07 is one; 15/13/70 has no month at all and 12/07/70 is plain December. The day
  // number needs exactly seven digits. The spelling matters too: on 2000-01-01, "01/01/00" draws
  // two warnings but "01/01/2000" only the one for being born today.
  const DateQuirkCase cases[] = {
      {"Talisman's fixed date", "DOOR.SYS", doorFileWith("01-01-1971"), jan1y2000, {"Talisman, Envy, ViSiON/3"}},
      {"the same date with slashes", "DOOR.SYS", doorFileWith("01/01/1971"), jan1y2000, {"Talisman"}},
      {"1971-01-01 in TRIBBS.SYS is no such board's",
       "TRIBBS.SYS",
       dropFileText("TEST CALLER", "01/01/1971"),
       jan1y2000,
       {}},
      {"a day after it", "DOOR.SYS", doorFileWith("01-02-1971"), jan1y2000, {}},
      {"no birth date in TRIBBS.SYS",
       "TRIBBS.SYS",
       dropFileText("TEST CALLER", "01/01/00"),
       CalendarDate{2026, 12, 22},
       {"Synchronet 3.20d"}},
      {"no birth date in DOOR.SYS",
       "DOOR.SYS",
       doorFileWith("01-01-00"),
       CalendarDate{2026, 12, 22},
       {"Synchronet 3.20d"}},
      {"no birth date, counted on 2000-01-01",
       "TRIBBS.SYS",
       dropFileText("TEST CALLER", "01/01/00"),
       jan1y2000,
       {"Synchronet 3.20d", born}},
      {"2000-01-01 written in full", "TRIBBS.SYS", dropFileText("TEST CALLER", "01/01/2000"), jan1y2000, {born}},
      {"day first", "TRIBBS.SYS", dropFileText("TEST CALLER", "15/07/70"), jan1y2000, {"day first"}},
      {"day first, day 12", "TRIBBS.SYS", dropFileText("TEST CALLER", "31/12/70"), jan1y2000, {"day first"}},
      {"day 13 cannot be a month", "TRIBBS.SYS", dropFileText("TEST CALLER", "15/13/70"), jan1y2000, {}},
      {"month 12", "TRIBBS.SYS", dropFileText("TEST CALLER", "12/07/70"), jan1y2000, {}},
      {"a sign-up date", "TRIBBS.SYS", dropFileText("TEST CALLER", "06/15/99"), jan1y2000, {"sign-up date"}},
      {"the day after a year before", "DOOR.SYS", doorFileWith("01/02/99"), jan1y2000, {"sign-up date"}},
      {"yesterday", "TRIBBS.SYS", dropFileText("TEST CALLER", "12/31/99"), jan1y2000, {"sign-up date"}},
      {"a year before to the day", "TRIBBS.SYS", dropFileText("TEST CALLER", "01/01/99"), jan1y2000, {}},
      {"after today: the count's warning alone",
       "TRIBBS.SYS",
       dropFileText("TEST CALLER", "01/02/2000"),
       jan1y2000,
       {"the birth date is after today"}},
      {"on a leap day, 1 March a year before", "TRIBBS.SYS", dropFileText("TEST CALLER", "03/01/99"), leapDay, {}},
      {"on a leap day, 2 March a year before",
       "TRIBBS.SYS",
       dropFileText("TEST CALLER", "03/02/99"),
       leapDay,
       {"sign-up date"}},
      {"Mystic's day number", "DOOR.SYS", doorFileWith("2440783"), jan1y2000, {"Mystic"}},
      {"six digits", "DOOR.SYS", doorFileWith("244078"), jan1y2000, {}},
      {"eight digits", "DOOR.SYS", doorFileWith("24407830"), jan1y2000, {}},
      {"one line short", "DOOR.SYS", doorFileOneLineShort(51), jan1y2000, {"one line short"}},
      {"one line short, and 31 lines long", "DOOR.SYS", doorFileOneLineShort(31), jan1y2000, {"one line short"}},
      {"30 lines", "DOOR.SYS", doorFileOneLineShort(30), jan1y2000, {}},
      {"no birth date kept", "DOOR.SYS", doorFileWith("00/00/00"), jan1y2000, {}},
      {"a rejected TRIBBS.SYS has no DOOR.SYS lines",
       "TRIBBS.SYS",
       dropFileText("TEST CALLER", "2440783"),
       jan1y2000,
       {}},
  };
  for (const DateQuirkCase& c : cases) {
    FakePlatform platform;
    platform.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
    // Only one drop file is put in the folder, so there is no choice between two and the row's
    // file is the one read.
    platform.addFile(std::string("C:\\TRIBBS\\") + c.dropFile, c.text);
    platform.date = c.today;
    // Both checks read the same board and are held to the same list, so a warning changed in one
    // of them alone fails here.
    for (const auto& [check, report] : {std::pair{"full", setupCheck(platform, platform).text},
                                        std::pair{"brief", briefSetupCheck(platform, platform).text}}) {
      const std::vector<std::string> warnings = warningsIn(report);
      // This has to be an ASSERT: the loop below indexes both lists with one counter and would run
      // past the end of the shorter. It also ends the whole test, so later rows are not tried
      // after a mismatch.
      ASSERT_EQ(warnings.size(), c.warnings.size()) << c.name << ", " << check << " check:\n" << report;
      for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_TRUE(contains(warnings[i], c.warnings[i])) << c.name << ", " << check << " check:\n" << report;
      }
    }
    EXPECT_EQ(platform.openCount(), 0u) << c.name;
  }
}

// The display file as a file of the given kind, as a system's inspector finds it.
PathFacts displayFileAs(PathFacts::Kind kind, const std::string& linkTarget = "") {
  // Describes a file whose write would succeed as far as the folder is concerned; a case that
  // needs a failure changes the result afterwards. The found path stays the display file's own
  // even for a link, whose destination goes into linkTarget.
  PathFacts facts;
  facts.kind = kind;
  facts.found = "C:\\TRIBBS\\SOLVARIN.BBS";
  facts.linkTarget = linkTarget;
  facts.folderWritable = true;
  return facts;
}

// The status is given per row because the text alone does not settle it: a run that "would write
// the display file, if the device takes it" still counts as failed.
struct DisplayCase {
  const char* name;
  std::function<void(FakePlatform&)> change;  // applied to the typical board
  std::vector<std::string> lines;             // in the report, in this order
  int status;
};

TEST(SetupCheckTest, PromisesTheDisplayFileOnlyWhereItsWriteIsKnownBeforehand) {
  const std::string unknown =
      "Whether it does shows only when a run writes it, so the check's exit status is 1, not 0.";
  // A success is promised only where the outcome is known before writing. The null device
  // qualifies; standard output, a FIFO and other devices may refuse or block, so these rows expect
  // the condition in words and kFailed.
  const DisplayCase cases[] = {
      {"null device",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "NULL:")); },
       {"  matches on disk: the device /dev/null", "A run would write the display file."},
       kSucceeded},
      {"screen device",
       [](FakePlatform& p) { p.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "SCRN:")); },
       {"  matches on disk: the device standard output", "A run would write the display file, if the device takes it.",
        unknown},
       kFailed},
      {"FIFO",
       [](FakePlatform& p) { p.inspectAs("C:\\TRIBBS\\SOLVARIN.BBS", displayFileAs(PathFacts::Kind::fifo)); },
       {"  matches on disk: \"C:\\TRIBBS\\SOLVARIN.BBS\", a FIFO",
        "A run would write the display file, if something has the FIFO open for reading then.", unknown},
       kFailed},
      {"link to a device",
       [](FakePlatform& p) {
         // inspectAs replaces what the inspector says about this one path, which lets the fake
         // show kinds of files that its own file list is not used for here.
         p.inspectAs("C:\\TRIBBS\\SOLVARIN.BBS", displayFileAs(PathFacts::Kind::deviceFile, "/dev/full"));
       },
       {"  matches on disk: \"C:\\TRIBBS\\SOLVARIN.BBS\", a link to \"/dev/full\", a device",
        "A run would write the display file, if the device takes it.", unknown},
       kFailed},
      {"link to a missing file in a missing folder",
       [](FakePlatform& p) {
         // For a link, newFile means that the target is missing and would be created. The three
         // fields set below turn that into a failure: the folder cannot be written, and the code
         // and reason are what creating the file would give.
         PathFacts facts = displayFileAs(PathFacts::Kind::newFile, "C:\\NOWHERE\\X.BBS");
         facts.folderWritable = false;
         facts.createCode = 76;
         facts.reason = "No such file or directory";
         p.inspectAs("C:\\TRIBBS\\SOLVARIN.BBS", facts);
       },
       {"Display file: \"C:\\TRIBBS\\SOLVARIN.BBS\"", "  the folder the link leads into: does not exist",
        "FAILED while writing the display file.",
        "  found on disk: \"C:\\TRIBBS\\SOLVARIN.BBS\", a link to \"C:\\NOWHERE\\X.BBS\", which is missing; a run "
        "fails to create it",
        "  reason: No such file or directory", "  Unexpected Error - Program Terminated",
        "A run would not write the display file."},
       kFailed},
      {"link to a missing file that a run creates",
       [](FakePlatform& p) {
         // The same kind of link with the failure fields left alone: the target is still missing,
         // but a run can create it, so the result is a success.
         p.inspectAs("C:\\TRIBBS\\SOLVARIN.BBS", displayFileAs(PathFacts::Kind::newFile, "C:\\TEXT\\X.BBS"));
       },
       {"  matches on disk: \"C:\\TRIBBS\\SOLVARIN.BBS\", a link to \"C:\\TEXT\\X.BBS\", which is missing; a run "
        "creates it",
        "  the folder the link leads into: exists and can be written", "A run would write the display file."},
       kSucceeded},
  };
  for (const DisplayCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    c.change(platform);
    const CheckReport report = setupCheck(platform, platform);
    EXPECT_TRUE(linesInOrder(report.text, c.lines)) << c.name;
    EXPECT_EQ(report.status, c.status) << c.name;
  }
}

struct IdentityCase {
  const char* name;
  FakePlatform::Identity identity;
  std::string header;  // the report's lines before the configuration file's
};

TEST(SetupCheckTest, NamesTheWorkingFolderAndTheUserAndWarnsThatRootTestsNoPermission) {
  // Each identity holds the working folder, the user's name and whether that user is root. The
  // warning depends on the last one. Where the system has no users, the "Checked as" line is left
  // out entirely, while an unknown folder still gets its line.
  const IdentityCase cases[] = {
      {"a user", {"C:\\BBS", "sysop", false}, "Working folder: \"C:\\BBS\"\nChecked as: \"sysop\"\n"},
      {"root",
       {"/srv/bbs", "root", true},
       "Working folder: \"/srv/bbs\"\nChecked as: \"root\"\n"
       "Warning: checked as root, whom no permission stops: run the check as the board's user to test that "
       "user's permissions\n"},
      {"a system without users, lost in its folders", {"", "", false}, "Working folder: unknown\n"},
  };
  for (const IdentityCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    platform.identity = c.identity;
    const std::string text = setupCheck(platform, platform).text;
    // Takes everything before the configuration file's line and compares it exactly, so an extra
    // line fails as well as a missing one. If that line never appears, the whole report is
    // compared and shown in the failure.
    EXPECT_EQ(text.substr(0, text.find("Configuration file: ")), c.header) << c.name;
  }
}

}  // namespace
}  // namespace solvarin
