// The live boards' drop files (tests/boards/boards.txt) through a board run and the
// setup check on the in-memory platform: each is counted, or rejected, as its row
// says, and the check warns of what its row names and of nothing else.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check/check.h"
#include "platform/fake_platform.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"
#include "support/board_fixture_table.h"

namespace solvarin {
namespace {

using testing::BoardFixtureRow;

const std::string kFolder = SOLVARIN_BOARDS_DIR;
const std::string kNodeFolder = "C:\\BBS\\NODE1\\";

// A board whose node folder holds the fixture under the name its board gives it.
void installFixture(FakePlatform& platform, const BoardFixtureRow& row) {
  platform.addFile("solvarin.cfg", testing::configText(kNodeFolder, kNodeFolder));
  platform.addFile(kNodeFolder + row.installedAs, testing::fileBytes(kFolder + "/" + row.fixture));
  platform.date = row.today;
}

std::vector<std::string> warningLines(const std::string& report) {
  std::vector<std::string> warnings;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Warning: ")) warnings.push_back(line);
  }
  return warnings;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(BoardFixturesTest, EachLiveBoardsDropFileIsCountedAndCheckedAsItsRowSays) {
  const std::vector<BoardFixtureRow> rows = testing::boardFixtureRows(kFolder);
  ASSERT_FALSE(rows.empty()) << "no rows in " << kFolder << "/boards.txt";
  for (const BoardFixtureRow& row : rows) {
    const std::string name = "boards.txt line " + std::to_string(row.tableLine) + " (" + row.fixture + ")";
    ASSERT_FALSE(row.fixture.empty()) << name << ": not a row";
    ASSERT_FALSE(testing::fileBytes(kFolder + "/" + row.fixture).empty()) << name << ": no such fixture";

    FakePlatform run;
    installFixture(run, row);
    const int status = RunSequence(run);
    const std::optional<std::string> display = run.fileContents(kNodeFolder + "SOLVARIN.BBS");
    if (row.daysOld) {
      EXPECT_EQ(status, 0) << name;
      const std::string counted = "!  You are " + std::to_string(*row.daysOld) + " days old today.\r\n";
      EXPECT_NE(display.value_or("").find(counted), std::string::npos) << name << ": no \"" << counted << "\" in\n"
                                                                       << display.value_or("(no display file)");
    } else {
      EXPECT_EQ(status, kFailed) << name;
      EXPECT_FALSE(display) << name << ": a display file for a rejected drop file";
      EXPECT_TRUE(anyContains(run.consoleLines, "Error in Drop File - Program Terminated")) << name;
    }

    FakePlatform checked;
    installFixture(checked, row);
    const CheckReport report = setupCheck(checked, checked);
    EXPECT_EQ(report.status, status) << name;
    const std::vector<std::string> warnings = warningLines(report.text);
    if (row.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << name << ": warned of what its row does not name:\n" << report.text;
    } else {
      EXPECT_TRUE(anyContains(warnings, row.warning))
          << name << ": no warning containing \"" << row.warning << "\" in\n"
          << report.text;
    }
  }
}

}  // namespace
}  // namespace solvarin
