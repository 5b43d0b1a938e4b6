#include "input/door_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/console_messages.h"
#include "base/run_error.h"
#include "input/drop_file.h"
#include "platform/fake_platform.h"
#include "platform/paths.h"
#include "support/board_fixture.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

using testing::crlfLines;
using testing::doorFileLines;
using testing::dropFileText;

const RunConfig kBoard{"C:\\BBS\\NODE1\\", "C:\\BBS\\NODE1\\"};
const std::string kDoorPath = "C:\\BBS\\NODE1\\DOOR.SYS";
const std::string kTribbsPath = "C:\\BBS\\NODE1\\TRIBBS.SYS";

std::vector<std::string> typicalLines() { return doorFileLines("TEST CALLER", "07/15/70"); }

std::vector<std::string> withLine(int number, const std::string& text) {
  std::vector<std::string> lines = typicalLines();
  lines[static_cast<std::size_t>(number - 1)] = text;
  return lines;
}

std::vector<std::string> firstLines(std::size_t count) {
  std::vector<std::string> lines = typicalLines();
  lines.resize(count);
  return lines;
}

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// Each line ends in the next of CR LF, LF and a bare CR, in turn.
std::string mixedLineEnds(const std::vector<std::string>& lines) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + ends[i % 3];
  return text;
}

struct DoorCase {
  const char* name;
  std::string text;
  const char* callerName;  // null: the drop file is rejected
  const char* birthDateText;
};

TEST(DoorFileTest, ReadsTheNameFromLine10AndTheBirthDateFromLine32) {
  const std::string longName(70000, 'N');
  const std::string cutName = longName.substr(0, 255);
  const DoorCase cases[] = {
      {"typical, commas in the city and conferences", crlfLines(typicalLines()), "TEST CALLER", "07/15/70"},
      {"dashes", crlfLines(withLine(32, "07-15-70")), "TEST CALLER", "07/15/70"},
      {"four-digit year", crlfLines(withLine(32, "07/15/1970")), "TEST CALLER", "07/15/1970"},
      {"four-digit year with dashes", crlfLines(withLine(32, "07-15-1970")), "TEST CALLER", "07/15/1970"},
      {"name taken as it stands", crlfLines(withLine(10, "  Test, Caller ")), "  Test, Caller ", "07/15/70"},
      {"line of 70000 characters cut at 255", crlfLines(withLine(10, longName)), cutName.c_str(), "07/15/70"},
      {"first day of a year", crlfLines(withLine(32, "01/01/99")), "TEST CALLER", "01/01/99"},
      {"last day of a year", crlfLines(withLine(32, "12/31/99")), "TEST CALLER", "12/31/99"},
      {"51 lines", crlfLines(firstLines(51)), "TEST CALLER", "07/15/70"},
      {"53 lines", crlfLines(typicalLines()) + "extra\r\n", "TEST CALLER", "07/15/70"},
      {"LF only", joined(typicalLines(), "\n"), "TEST CALLER", "07/15/70"},
      {"CR LF, LF and CR mixed", mixedLineEnds(typicalLines()), "TEST CALLER", "07/15/70"},
      {"no line end after line 32", crlfLines(firstLines(31)) + "07/15/70", "TEST CALLER", "07/15/70"},
      {"Ctrl-Z after the last line end", crlfLines(typicalLines()) + "\x1A", "TEST CALLER", "07/15/70"},
      {"Ctrl-Z before line 32", crlfLines(firstLines(20)) + "\x1A" + crlfLines(typicalLines()), nullptr, nullptr},
      {"31 lines", crlfLines(firstLines(31)), nullptr, nullptr},
      {"52 lines, line 32 empty", crlfLines(withLine(32, "")), nullptr, nullptr},
      {"no birth date kept", crlfLines(withLine(32, "00/00/00")), nullptr, nullptr},
      {"month 13", crlfLines(withLine(32, "13/01/70")), nullptr, nullptr},
      {"day 32", crlfLines(withLine(32, "01/32/70")), nullptr, nullptr},
      {"day 0", crlfLines(withLine(32, "01/00/70")), nullptr, nullptr},
      {"one-digit month", crlfLines(withLine(32, "7/15/70")), nullptr, nullptr},
      {"dots", crlfLines(withLine(32, "07.15.70")), nullptr, nullptr},
      {"empty file", "", nullptr, nullptr},
  };
  for (const DoorCase& c : cases) {
    FakePlatform platform;
    platform.addFile(kDoorPath, c.text);
    const std::optional<DropRecord> record = readDropFile(platform, kBoard);
    if (c.callerName == nullptr) {
      EXPECT_FALSE(record) << c.name;
      EXPECT_EQ(platform.consoleLines, std::vector<std::string>{std::string(kDropFileRejectedMessage)}) << c.name;
      EXPECT_EQ(platform.openCount(), 1u) << c.name << ": left for the end of the run to close";
      continue;
    }
    ASSERT_TRUE(record) << c.name;
    EXPECT_EQ(record->callerName, c.callerName) << c.name;
    EXPECT_EQ(record->birthDateText, c.birthDateText) << c.name;
    EXPECT_EQ(record->path, "C:\\BBS\\NODE1\\DOOR.SYS") << c.name;
    EXPECT_TRUE(platform.consoleLines.empty()) << c.name;
    EXPECT_EQ(platform.openCount(), 0u) << c.name;
  }
}

struct FallbackCase {
  const char* name;
  std::function<void(FakePlatform&)> board;  // the DOOR.SYS of the typical caller is there already
  const char* path;                          // the file read; null: rejected
  std::optional<int> code;                   // the run error raised instead
};

TEST(DoorFileTest, IsReadWhenTheFolderHoldsNoTribbsFileOrItWasWrittenLater) {
  const auto tribbsFile = [](const char* birthDate) {
    return [birthDate](FakePlatform& p) { p.addFile(kTribbsPath, dropFileText("OTHER CALLER", birthDate)); };
  };
  // Both files, DOOR.SYS written `later` seconds (and `nanoseconds`) after TRIBBS.SYS,
  // which was written `tribbsNanoseconds` into its second.
  const auto bothWritten = [tribbsFile](std::int64_t later, std::int32_t nanoseconds = 0,
                                        std::int32_t tribbsNanoseconds = 0) {
    return [=](FakePlatform& p) {
      tribbsFile("03/02/05")(p);
      p.setWrittenAt(kTribbsPath, 1000, tribbsNanoseconds);
      p.setWrittenAt(kDoorPath, 1000 + later + (tribbsNanoseconds + nanoseconds) / 1000000000,
                     (tribbsNanoseconds + nanoseconds) % 1000000000);
    };
  };
  const FallbackCase cases[] = {
      {"DOOR.SYS alone", [](FakePlatform&) {}, "C:\\BBS\\NODE1\\DOOR.SYS", std::nullopt},
      {"both files written together: TRIBBS.SYS", tribbsFile("03/02/05"), "C:\\BBS\\NODE1\\TRIBBS.SYS", std::nullopt},
      {"DOOR.SYS 3 s later", bothWritten(3), "C:\\BBS\\NODE1\\DOOR.SYS", std::nullopt},
      {"DOOR.SYS 3 days later", bothWritten(3 * 86400), "C:\\BBS\\NODE1\\DOOR.SYS", std::nullopt},
      {"DOOR.SYS 2 s later: one DOS time step", bothWritten(2), "C:\\BBS\\NODE1\\TRIBBS.SYS", std::nullopt},
      {"DOOR.SYS 2.5 s later, within one second's count", bothWritten(2, 500000000, 100000000),
       "C:\\BBS\\NODE1\\DOOR.SYS", std::nullopt},
      {"DOOR.SYS 2.5 s later, across a second's end", bothWritten(2, 500000000, 700000000), "C:\\BBS\\NODE1\\DOOR.SYS",
       std::nullopt},
      {"DOOR.SYS 1.9 s later, across two seconds' ends", bothWritten(1, 900000000, 900000000),
       "C:\\BBS\\NODE1\\TRIBBS.SYS", std::nullopt},
      {"TRIBBS.SYS later", bothWritten(-3600), "C:\\BBS\\NODE1\\TRIBBS.SYS", std::nullopt},
      {"DOOR.SYS later but rejected",
       [&](FakePlatform& p) {
         bothWritten(60)(p);
         p.addFile(kDoorPath, crlfLines(doorFileLines("TEST CALLER", "00/00/00")));
       },
       nullptr, std::nullopt},
      {"DOOR.SYS later, TRIBBS.SYS a folder",
       [](FakePlatform& p) {
         p.addDirectory(kTribbsPath);
         p.setWrittenAt(kDoorPath, 5000);
       },
       nullptr, 75},
      {"TRIBBS.SYS rejected", tribbsFile("3/02/05"), nullptr, std::nullopt},
      {"TRIBBS.SYS unreadable",
       [&](FakePlatform& p) {
         tribbsFile("03/02/05")(p);
         p.failRead(kTribbsPath, 72);
       },
       nullptr, 72},
      {"TRIBBS.SYS of ten lines",
       [](FakePlatform& p) {
         p.addFile(kTribbsPath, crlfLines({"1", "N", "P", "1", "N", "Y", "4", "5", "C", "07/15/70"}));
       },
       nullptr, 62},
      {"TRIBBS.SYS cannot be opened", [](FakePlatform& p) { p.failOpen(kTribbsPath, 75); }, nullptr, 75},
  };
  for (const FallbackCase& c : cases) {
    FakePlatform platform;
    platform.addFile(kDoorPath, crlfLines(typicalLines()));
    c.board(platform);
    std::optional<DropRecord> record;
    EXPECT_EQ(testing::raisedCode([&] { record = readDropFile(platform, kBoard); }), c.code) << c.name;
    if (c.path == nullptr) {
      EXPECT_FALSE(record) << c.name;
      continue;
    }
    ASSERT_TRUE(record) << c.name;
    EXPECT_EQ(upperCased(record->path), c.path) << c.name;
    EXPECT_EQ(record->callerName, upperCased(record->path) == kDoorPath ? "TEST CALLER" : "OTHER CALLER") << c.name;
  }
}

TEST(DoorFileTest, NeitherFileNorFolderIsAMissingFile) {
  FakePlatform noFile;
  noFile.addDirectory("C:\\BBS\\NODE1\\");
  EXPECT_EQ(testing::raisedCode([&] { readDropFile(noFile, kBoard); }), 53);

  // A missing folder is not looked in again: DOOR.SYS elsewhere is not read.
  FakePlatform noFolder;
  noFolder.addFile("C:\\BBS\\DOOR.SYS", crlfLines(typicalLines()));
  EXPECT_EQ(testing::raisedCode([&] { readDropFile(noFolder, kBoard); }), 76);
}

TEST(DoorFileTest, LinesAreReadNoFurtherThanLine32) {
  FakePlatform platform;
  platform.addFile(kDoorPath, crlfLines(typicalLines()));
  platform.failRead(kDoorPath, 57, crlfLines(firstLines(32)).size());
  EXPECT_EQ(testing::raisedCode([&] { readDropFile(platform, kBoard); }), std::nullopt);
}

}  // namespace
}  // namespace solvarin
