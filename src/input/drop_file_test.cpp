#include "input/drop_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/console_messages.h"
#include "base/run_error.h"
#include "platform/fake_platform.h"
#include "support/board_fixture.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

using testing::crlfLines;
using testing::dropFileText;

const RunConfig kBoard{"C:\\TRIBBS\\", "C:\\TRIBBS\\"};

std::optional<DropRecord> readFrom(FakePlatform& platform, const std::string& text) {
  platform.addFile("C:\\TRIBBS\\TRIBBS.SYS", text);
  return readDropFile(platform, kBoard);
}

struct ChoiceCase {
  const char* item10;
  const char* item11;
  const char* expected;  // null: the drop file is rejected
};

TEST(ReadDropFileTest, TakesTheBirthDateFromItem10OrElse11) {
  const ChoiceCase cases[] = {
      {"07/15/70", "1", "07/15/70"},        {"Y", "07/15/70", "07/15/70"},   {"7/15/70", "07/15/70", "07/15/70"},
      {"07/15/70", "08/01/70", "07/15/70"}, {"7/15/70", "8/01/70", nullptr}, {"", "", nullptr},
  };
  for (const ChoiceCase& c : cases) {
    FakePlatform platform;
    std::vector<std::string> lines{"1", "TEST CALLER", "P", "10", "N", "Y", "45", "555", "CITY", c.item10, c.item11};
    const std::optional<DropRecord> record = readFrom(platform, crlfLines(lines));
    if (c.expected == nullptr) {
      EXPECT_FALSE(record) << c.item10 << " / " << c.item11;
      EXPECT_EQ(platform.consoleLines, std::vector<std::string>{std::string(kDropFileRejectedMessage)});
      continue;
    }
    ASSERT_TRUE(record) << c.item10 << " / " << c.item11;
    EXPECT_EQ(record->birthDateText, c.expected) << c.item10 << " / " << c.item11;
    EXPECT_EQ(record->callerName, "TEST CALLER");
    EXPECT_TRUE(platform.consoleLines.empty());
    EXPECT_EQ(platform.openCount(), 0u);
  }
}

TEST(ReadDropFileTest, ACityWithACommaMovesTheBirthDateToItem11) {
  FakePlatform platform;
  const auto record = readFrom(platform, dropFileText("  TEST CALLER ", "07/15/70", "Springfield, IL"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->callerName, "TEST CALLER ");  // leading spaces dropped, trailing kept
  EXPECT_EQ(record->birthDateText, "07/15/70");
}

TEST(ReadDropFileTest, ItemsStopAt255Characters) {
  // The rest of a long name is item 3, so the birth date on line 10 is item 11.
  FakePlatform platform;
  const auto record = readFrom(platform, dropFileText(std::string(300, 'N'), "07/15/70"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->callerName, std::string(255, 'N'));
  EXPECT_EQ(record->birthDateText, "07/15/70");
}

TEST(ReadDropFileTest, AnLFFileKeepsItsEmptyLines) {
  FakePlatform platform;
  const auto record = readFrom(platform, "1\nTEST CALLER\nP\n10\nN\nY\n45\n\n\n07/15/70\n1\n");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->birthDateText, "07/15/70");
}

TEST(ReadDropFileTest, TenItemsAreTooFew) {
  FakePlatform platform;
  const std::string tenLines = crlfLines({"1", "N", "P", "10", "N", "Y", "45", "555", "C", "07/15/70"});
  EXPECT_EQ(testing::raisedCode([&] { readFrom(platform, tenLines); }), 62);
}

struct OpenedCase {
  const char* name;
  std::function<void(FakePlatform&)> board;
  std::string_view kind;          // the file name of the kind opened
  std::vector<std::string> read;  // the last two items or lines it read
};

// The run is told the kind of the file it opened, or failed to open, and what it
// read where it looks for the birth date, whatever became of the read: the check
// describes that file by them.
TEST(ReadDropFileTest, TellsTheKindItOpenedAndWhatItReadWhetherOrNotItTookABirthDate) {
  const std::string tribbsPath = "C:\\TRIBBS\\TRIBBS.SYS";
  const std::string doorPath = "C:\\TRIBBS\\DOOR.SYS";
  const auto doorFile = [doorPath](const char* birthDate, std::size_t lineCount = 52) {
    return [=](FakePlatform& p) {
      std::vector<std::string> lines = testing::doorFileLines("TEST CALLER", birthDate);
      lines.resize(lineCount);
      p.addFile(doorPath, crlfLines(lines));
    };
  };
  const OpenedCase cases[] = {
      {"TRIBBS.SYS",
       [&](FakePlatform& p) { p.addFile(tribbsPath, dropFileText("TEST CALLER", "07/15/70")); },
       kTribbsFileName,
       {"07/15/70", "1"}},
      {"TRIBBS.SYS rejected",
       [&](FakePlatform& p) { p.addFile(tribbsPath, dropFileText("TEST CALLER", "7/15/70")); },
       kTribbsFileName,
       {"7/15/70", "1"}},
      {"TRIBBS.SYS too short",
       [&](FakePlatform& p) {
         p.addFile(tribbsPath, crlfLines({"1", "N", "P", "10", "N", "Y", "45", "555", "C"}));
       },
       kTribbsFileName,
       {"", ""}},
      {"no folder", [](FakePlatform&) {}, kTribbsFileName, {"", ""}},
      {"DOOR.SYS, its dashes as read", doorFile("07-15-70"), kDoorFileName, {"999999", "07-15-70"}},
      {"DOOR.SYS rejected", doorFile("00/00/00"), kDoorFileName, {"999999", "00/00/00"}},
      {"DOOR.SYS of 31 lines", doorFile("07/15/70", 31), kDoorFileName, {"999999", ""}},
      {"DOOR.SYS of 30 lines", doorFile("07/15/70", 30), kDoorFileName, {"", ""}},
      {"neither file", [](FakePlatform& p) { p.addDirectory("C:\\TRIBBS"); }, kDoorFileName, {"", ""}},
      {"DOOR.SYS written later and rejected",
       [&](FakePlatform& p) {
         doorFile("00/00/00")(p);
         p.addFile(tribbsPath, dropFileText("TEST CALLER", "07/15/70"));
         p.setWrittenAt(tribbsPath, 1000);
         p.setWrittenAt(doorPath, 1060);
       },
       kDoorFileName,
       {"999999", "00/00/00"}},
  };
  for (const OpenedCase& c : cases) {
    FakePlatform platform;
    c.board(platform);
    OpenedDropFile opened;
    static_cast<void>(testing::raisedCode([&] { readDropFile(platform, kBoard, opened); }));
    ASSERT_NE(opened.kind, nullptr) << c.name;
    EXPECT_EQ(opened.kind->fileName, c.kind) << c.name;
    EXPECT_EQ((std::vector<std::string>{opened.lastRead[0], opened.lastRead[1]}), c.read) << c.name;
  }
}

struct BirthCase {
  const char* text;
  DateParts today;
  DateParts expected;
};

TEST(BirthPartsTest, ChoosesTheCenturyThatIsNotInTheFuture) {
  const DateParts dec22y2026{12, 22, 2026};
  const DateParts jan1y2000{1, 1, 2000};
  const DateParts jun1y1950{6, 1, 1950};
  const DateParts dec22y2105{12, 22, 2105};
  const BirthCase cases[] = {
      {"07/15/70", dec22y2026, {7, 15, 1970}},
      {"03/02/05", dec22y2026, {3, 2, 2005}},
      {"12/31/26", dec22y2026, {12, 31, 1926}},
      {"12/22/26", dec22y2026, {12, 22, 2026}},  // born today
      {"12/23/26", dec22y2026, {12, 23, 1926}},
      {"07/15/1925", dec22y2026, {7, 15, 1925}},
      {"07/15/2030", dec22y2026, {7, 15, 2030}},  // four digits stand as written
      {"07/15/1a70", dec22y2026, {7, 15, 1970}},  // not four digits: the last two
      {"07/15/70 ", dec22y2026, {7, 15, 2000}},   // "0 " reads as 0
      {"7/15/1970", dec22y2026, {7, 5, 1970}},    // nine characters: by position
      {"13/45/70", dec22y2026, {13, 45, 1970}},   // no range test
      {"ab/cd/ef", dec22y2026, {0, 0, 2000}},
      {"07/15/70", jan1y2000, {7, 15, 1970}},
      {"01/01/00", jan1y2000, {1, 1, 2000}},
      {"01/02/00", jan1y2000, {1, 2, 1900}},
      {"05/31/50", jun1y1950, {5, 31, 1950}},
      {"07/15/70", jun1y1950, {7, 15, 1870}},  // today's century, then the one before
      {"03/02/05", dec22y2105, {3, 2, 2105}},
      {"12/31/05", dec22y2105, {12, 31, 2005}},
      {"07/15/70", dec22y2105, {7, 15, 2070}},
  };
  for (const BirthCase& c : cases) {
    const DateParts parts = birthParts(c.text, c.today);
    EXPECT_EQ(parts.month, c.expected.month) << c.text;
    EXPECT_EQ(parts.day, c.expected.day) << c.text;
    EXPECT_EQ(parts.year, c.expected.year) << c.text << " on " << c.today.year;
  }
}

}  // namespace
}  // namespace solvarin
