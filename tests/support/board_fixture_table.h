#pragma once

// The live boards' drop files of tests/boards/, and their table boards.txt: one row
// a fixture, the name the board installs it as, the day of the run, what a run
// counts and what the setup check warns of. The shell tests and the DOS differential
// read the same table.

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace solvarin::testing {

struct BoardFixtureRow {
  std::string fixture;      // a file of the table's folder
  std::string installedAs;  // DOOR.SYS or TRIBBS.SYS, as the board spells it
  CalendarDate today;
  std::optional<int> daysOld;  // none: the run rejects the drop file
  std::string warning;         // what a "Warning: " line contains; empty: no warning at all
  int tableLine;
};

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows of FOLDER/boards.txt; a line that is not a row is kept as a row with no
// fixture, so that the test names it.
inline std::vector<BoardFixtureRow> boardFixtureRows(const std::string& folder) {
  std::vector<BoardFixtureRow> rows;
  std::istringstream table(fileBytes(folder + "/boards.txt"));
  std::string line;
  for (int number = 1; std::getline(table, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    BoardFixtureRow row{};
    std::string today;
    std::string count;
    fields >> row.fixture >> row.installedAs >> today >> count >> std::ws;
    std::getline(fields, row.warning);
    row.tableLine = number;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream date(today);
    date >> row.today.year >> dash1 >> row.today.month >> dash2 >> row.today.day;
    int days = 0;
    std::istringstream countText(count);
    if (count != "rejected" && countText >> days) row.daysOld = days;
    const bool countRead = count == "rejected" || (row.daysOld && countText.eof());
    if (!date || dash1 != '-' || dash2 != '-' || !countRead || row.warning.empty()) row.fixture.clear();
    if (row.warning == "-") row.warning.clear();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace solvarin::testing
