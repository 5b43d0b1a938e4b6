#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "input/drop_file.h"
#include "platform/dos_errors.h"
#include "platform/fake_platform.h"
#include "support/board_fixture.h"

namespace solvarin {
namespace {

using testing::configText;
using testing::crlfLines;
using testing::dropFileText;

const std::string kDisplayFile = "C:\\TRIBBS\\SOLVARIN.BBS";
const std::string& kTypicalLine3 = testing::kTypicalCongratulation;
using testing::typicalBoard;

struct OutcomeCase {
  const char* name;
  std::function<void(FakePlatform&)> change;  // applied to the typical board
  std::vector<std::string> console;
  int status;
  bool displayWritten;
};

TEST(RunSequenceTest, EveryOutcomeShowsItsConsoleLinesAndStatus) {
  const std::string none = "";
  const std::string notFound(kFileNotFoundMessage);
  const std::string unexpected(kUnexpectedErrorMessage);
  const std::string rejected(kDropFileRejectedMessage);
  const OutcomeCase cases[] = {
      {"normal run", [](FakePlatform&) {}, {none}, kSucceeded, true},
      {"no configuration file", [](FakePlatform& p) { p = FakePlatform(); }, {none, notFound}, kFailed, false},
      {"drop file missing from an existing directory",
       [](FakePlatform& p) {
         p = FakePlatform();
         p.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
         p.addDirectory("C:\\TRIBBS\\");
       },
       {none, notFound},
       kFailed,
       false},
      {"drop directory missing",
       [](FakePlatform& p) { p.addFile("SOLVARIN.CFG", configText("C:\\NOWHERE\\", "C:\\TRIBBS\\")); },
       {none, unexpected},
       kFailed,
       false},
      {"output directory missing",
       [](FakePlatform& p) { p.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", "C:\\NOWHERE\\")); },
       {none, none, unexpected},
       kFailed,
       false},
      {"output directory holding a NUL",
       [](FakePlatform& p) {
         p.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", std::string("C:\\TRIBBS\\TRIBBS.SYS") + '\0'));
       },
       {none, none, unexpected},
       kFailed,
       false},
      {"configuration of three lines",
       [](FakePlatform& p) {
         p.addFile("SOLVARIN.CFG", crlfLines({"B", "S", "C:\\TRIBBS\\"}));
       },
       {none, unexpected},
       kFailed,
       false},
      {"drop file of ten lines",
       [](FakePlatform& p) {
         p.addFile("C:\\TRIBBS\\TRIBBS.SYS", crlfLines({"1", "N", "P", "1", "N", "Y", "4", "5", "C", "07/15/70"}));
       },
       {none, unexpected},
       kFailed,
       false},
      {"drop file without a birth date",
       [](FakePlatform& p) { p.addFile("C:\\TRIBBS\\TRIBBS.SYS", dropFileText("TEST CALLER", "7/15/70")); },
       {rejected},
       kFailed,
       false},
      {"drop file unreadable",
       [](FakePlatform& p) { p.failRead("C:\\TRIBBS\\TRIBBS.SYS", 72); },
       {none, unexpected},
       kFailed,
       false},
      {"no more files to open", [](FakePlatform& p) { p.maxOpenFiles = 0; }, {none, unexpected}, kFailed, false},
      {"display file is read-only",
       [](FakePlatform& p) { p.failOpen(kDisplayFile, 75); },
       {none, none, unexpected},
       kFailed,
       false},
      {"display name taken by a directory",
       [](FakePlatform& p) { p.addDirectory(kDisplayFile); },
       {none, none, unexpected},
       kFailed,
       false},
      {"disk full while writing", [](FakePlatform& p) { p.diskSpace = 40; }, {none, none, unexpected}, kFailed, false},
  };
  for (const OutcomeCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    c.change(platform);
    EXPECT_EQ(RunSequence(platform), c.status) << c.name;
    EXPECT_EQ(platform.consoleLines, c.console) << c.name;
    EXPECT_EQ(platform.clears, 1) << c.name;
    EXPECT_EQ(platform.restores, 1) << c.name;
    EXPECT_EQ(platform.openCount(), 0u) << c.name << ": a file was left open";
    EXPECT_LE(platform.mostOpenAtOnce, 1u) << c.name;
    EXPECT_EQ(platform.fileContents(kDisplayFile).has_value(), c.displayWritten) << c.name;
  }
}

TEST(RunSequenceTest, TheTypicalRunGreetsWithTheCount) {
  FakePlatform platform;
  typicalBoard(platform);
  ASSERT_EQ(RunSequence(platform), kSucceeded);
  EXPECT_EQ(platform.fileContents(kDisplayFile), testing::greetingText(kTypicalLine3));
}

// When the greeting goes to standard output, that stream and often the console are
// the caller's: the console is neither cleared nor spaced, and only its messages show.
TEST(RunSequenceTest, OnStandardOutputTheCallerSeesOnlyTheGreetingOrTheMessage) {
  const DisplayFormats toCaller{.toStandardOutput = true};
  FakePlatform platform;
  typicalBoard(platform);
  ASSERT_EQ(RunSequence(platform, toCaller), kSucceeded);
  EXPECT_EQ(platform.standardOutput, greetingText(GreetingForm::ansi, "TEST CALLER", 10762));
  EXPECT_TRUE(platform.consoleLines.empty());
  EXPECT_EQ(platform.clears + platform.restores, 0);

  FakePlatform missing;
  EXPECT_EQ(RunSequence(missing, toCaller), kFailed);
  EXPECT_EQ(missing.consoleLines, std::vector<std::string>{std::string(kFileNotFoundMessage)});

  // Exit status 0 only when every form asked for was written.
  FakePlatform closed;
  typicalBoard(closed);
  closed.standardOutputFailure = code::deviceFault;
  EXPECT_EQ(RunSequence(closed, DisplayFormats{.ansi = true, .toStandardOutput = true}), kFailed);
  EXPECT_EQ(closed.consoleLines, std::vector<std::string>{std::string(kUnexpectedErrorMessage)});
  EXPECT_NE(closed.fileContents("C:\\TRIBBS\\SOLVARIN.ANS"), std::nullopt) << "the files come first";
}

struct WritingCase {
  const char* name;
  FakePlatform::Writing writing;
  std::optional<std::size_t> diskSpace;  // bytes the disk takes in all
  int status;
  bool greetingShown;  // the display file holds the new greeting, else the old one
};

// The DOS errors a run can meet, raised as the DOS program raises them, end the
// run in their console message: only a missing file or drive, met in reading, is
// the missing configuration; creating the display file is never a missing file.
TEST(RunSequenceTest, EachDosErrorEndsTheRunInItsConsoleMessage) {
  struct Row {
    int dosError;
    bool missingWhenRead;
  };
  const Row rows[] = {
      {2, true},   {15, true},  {3, false},  {4, false},  {5, false},  {19, false}, {21, false},
      {23, false}, {31, false}, {32, false}, {33, false}, {83, false}, {90, false},
  };
  const std::string notFound(kFileNotFoundMessage);
  const std::string unexpected(kUnexpectedErrorMessage);
  for (const Row& row : rows) {
    FakePlatform reading;
    typicalBoard(reading);
    reading.failOpen("SOLVARIN.CFG", codeForDosError(row.dosError));
    EXPECT_EQ(RunSequence(reading), kFailed) << "DOS error " << row.dosError;
    EXPECT_EQ(reading.consoleLines, (std::vector<std::string>{"", row.missingWhenRead ? notFound : unexpected}))
        << "DOS error " << row.dosError << " reading the configuration";

    FakePlatform creating;
    typicalBoard(creating);
    creating.failOpen(kDisplayFile, codeForDosCreateError(row.dosError));
    EXPECT_EQ(RunSequence(creating), kFailed) << "DOS error " << row.dosError;
    EXPECT_EQ(creating.consoleLines, (std::vector<std::string>{"", "", unexpected}))
        << "DOS error " << row.dosError << " creating the display file";
  }
}

// Each way a system writes the display file, and what a failed write leaves.
TEST(RunSequenceTest, AFailedWriteLeavesTheOldGreetingEitherWay) {
  using Writing = FakePlatform::Writing;
  const std::string oldGreeting = testing::greetingText(testing::congratulation("A CALLER WITH A LONGER NAME", " 10 "));
  const WritingCase cases[] = {
      {"replaced", Writing::replaced, std::nullopt, kSucceeded, true},
      {"in place, over a longer file", Writing::inPlace, std::nullopt, kSucceeded, true},
      {"replaced, disk full part way", Writing::replaced, 40, kFailed, false},
      {"in place, disk full part way", Writing::inPlace, 40, kFailed, false},
      {"replaced, disk full", Writing::replaced, 0, kFailed, false},
  };
  for (const WritingCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    platform.addFile(kDisplayFile, oldGreeting);
    platform.writing = c.writing;
    platform.diskSpace = c.diskSpace;
    EXPECT_EQ(RunSequence(platform), c.status) << c.name;
    EXPECT_EQ(platform.fileContents(kDisplayFile), c.greetingShown ? testing::greetingText(kTypicalLine3) : oldGreeting)
        << c.name;
  }
}

TEST(RunSequenceTest, ABoardThatWritesDoorSysGetsTheSameGreeting) {
  FakePlatform tribbsBoard;
  typicalBoard(tribbsBoard);
  ASSERT_EQ(RunSequence(tribbsBoard), kSucceeded);

  FakePlatform doorBoard;
  doorBoard.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
  doorBoard.addFile("C:\\TRIBBS\\DOOR.SYS", crlfLines(testing::doorFileLines("TEST CALLER", "07-15-70")));
  doorBoard.date = tribbsBoard.date;
  EXPECT_EQ(RunSequence(doorBoard), kSucceeded);
  EXPECT_EQ(doorBoard.consoleLines, std::vector<std::string>{""});
  EXPECT_EQ(doorBoard.fileContents(kDisplayFile), tribbsBoard.fileContents(kDisplayFile));
}

struct DateCase {
  CalendarDate today;
  const char* birth;
  const char* count;
};

TEST(RunSequenceTest, CountsFromTheBirthDateToTheClock) {
  const DateCase cases[] = {
      {{2000, 1, 1}, "07/15/70", " 10762 "},    {{2026, 12, 22}, "07/15/70", " 20614 "},
      {{2026, 12, 22}, "03/02/05", " 7965 "},   {{2026, 12, 22}, "12/31/26", " 36516 "},
      {{2026, 12, 22}, "12/22/26", " 0 "},      {{2026, 12, 22}, "07/15/1925", " 37050 "},
      {{2026, 12, 22}, "07/15/2030", " 1301 "},  // a birth date after today still counts up
  };
  for (const DateCase& c : cases) {
    FakePlatform platform;
    typicalBoard(platform);
    platform.date = c.today;
    platform.addFile("C:\\TRIBBS\\TRIBBS.SYS", dropFileText("X", c.birth));
    ASSERT_EQ(RunSequence(platform), kSucceeded) << c.birth;
    const std::string line3 = testing::congratulation("X", c.count);
    EXPECT_NE(platform.fileContents(kDisplayFile).value_or("").find(line3), std::string::npos)
        << c.birth << " on " << c.today.year << ": expected " << line3;
  }
}

TEST(RunSequenceTest, TheScreenDeviceShowsTheGreetingAndTheNullDeviceDiscardsIt) {
  FakePlatform screen;
  typicalBoard(screen);
  screen.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", "SCRN:"));
  EXPECT_EQ(RunSequence(screen), kSucceeded);
  EXPECT_NE(screen.screenOutput.find(kTypicalLine3 + "\r\n"), std::string::npos);
  EXPECT_EQ(screen.consoleLines, std::vector<std::string>{""});

  FakePlatform null;
  typicalBoard(null);
  null.addFile("SOLVARIN.CFG", configText("C:\\TRIBBS\\", "NULL:"));
  EXPECT_EQ(RunSequence(null), kSucceeded);
  EXPECT_TRUE(null.screenOutput.empty());
}

}  // namespace
}  // namespace solvarin
