#include "platform/dos_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"
#include "platform/paths.h"

namespace solvarin {
namespace {

// Every number DOS gives words for has them, for the setup check's reasons; a
// number without words is reported by its number.
TEST(DosErrorsTest, EachDosErrorComesToItsRunError) {
  struct Row {
    int dosError;
    int code;
    bool hasWords;
  };
  const Row rows[] = {
      {2, code::fileNotFound, true},
      {3, code::pathNotFound, true},
      {4, code::tooManyFiles, true},
      {5, code::accessDenied, true},
      {15, code::fileNotFound, true},  // a drive that is not there
      {19, code::writeProtected, true},
      {21, code::driveNotReady, true},
      {23, code::diskFault, true},
      {25, code::diskFault, true},
      {27, code::diskFault, true},
      {28, code::outOfPaper, true},
      {31, code::deviceFault, true},
      // Known to DOS, but with no run error of their own.
      {1, code::otherFailure, true},
      {6, code::otherFailure, true},
      {29, code::otherFailure, true},
      {32, code::otherFailure, true},
      {33, code::otherFailure, true},
      {80, code::otherFailure, true},
      {83, code::otherFailure, true},
      // Numbers DOS gives no words for.
      {0, code::otherFailure, false},
      {7, code::otherFailure, false},
      {90, code::otherFailure, false},
      {-1, code::otherFailure, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(codeForDosError(row.dosError), row.code) << "DOS error " << row.dosError;
    EXPECT_EQ(!dosErrorWords(row.dosError).empty(), row.hasWords) << "DOS error " << row.dosError;
  }
}

// A file being created is never a missing file: the error trap would show the
// message of a missing input for a failure to write.
TEST(DosErrorsTest, CreatingAFileIsNeverAMissingFile) {
  struct Row {
    int dosError;
    int code;
  };
  const Row rows[] = {
      {2, code::accessDenied},  // some DOSes answer so for a name that is a folder
      {15, code::pathNotFound},  {3, code::pathNotFound}, {5, code::accessDenied},  {19, code::writeProtected},
      {21, code::driveNotReady}, {4, code::tooManyFiles}, {32, code::otherFailure},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(codeForDosCreateError(row.dosError), row.code) << "DOS error " << row.dosError;
  }
}

TEST(DosErrorsTest, DevicesOpenUnderTheirDosNames) {
  using Kind = PathOpening::Kind;
  constexpr Direction r = Direction::reading;
  constexpr Direction w = Direction::writing;
  struct Row {
    const char* path;
    Direction direction;
    Kind kind;
    int code;
    std::string dosName;
  };
  const Row rows[] = {
      {"NULL:", w, Kind::systemDevice, 0, "NUL"},          {"null:", r, Kind::systemDevice, 0, "NUL"},
      {"LPT1:", w, Kind::systemDevice, 0, "LPT1"},         {"LPT2:SOLVARIN.BBS", w, Kind::systemDevice, 0, "LPT2"},
      {"lpt3:", w, Kind::systemDevice, 0, "LPT3"},         {"COM1:", r, Kind::systemDevice, 0, "COM1"},
      {"Com2:", w, Kind::systemDevice, 0, "COM2"},         {"KYBD:", r, Kind::standardInput, 0, ""},
      {"KYBD:", w, Kind::refused, code::accessDenied, ""}, {"SCRN:", w, Kind::standardOutput, 0, ""},
      {"SCRN:", r, Kind::refused, code::accessDenied, ""}, {"NODE1\\SOLVARIN.BBS", w, Kind::file, 0, ""},
  };
  for (const Row& row : rows) {
    const PathOpening use = pathOpening(row.path, row.direction, HostSystem::dos);
    const std::string label = std::string(row.path) + (row.direction == r ? " (read)" : " (write)");
    EXPECT_EQ(use.kind, row.kind) << label;
    EXPECT_EQ(use.code, row.code) << label;
    EXPECT_EQ(std::string(use.systemName != nullptr ? use.systemName : ""), row.dosName) << label;
  }
}

// DOS cuts a long part without a word, so that a folder item without its
// separator, or a long folder, would name another file; the cut is what the
// sysop is shown. A part no DOS name can be has no cut.
TEST(DosErrorsTest, APartDosWouldCutOrRefuseIsNamedWithItsCut) {
  struct Row {
    const char* path;
    const char* part;  // empty: every part is a DOS name
    const char* cut;
  };
  const Row rows[] = {
      {"C:\\TRIBBS\\NODE1\\SOLVARIN.BBS", "", ""},
      {"SOLVARIN.CFG", "", ""},
      {"c:node1/tribbs.sys", "", ""},
      {"..\\.\\NODE1\\\\TRIBBS.SYS", "", ""},
      {"NODE1\\NAME.", "", ""},
      {"\x90MILE~1\\A!#$%&'.()@", "", ""},
      {"C:\\TRIBBS\\BULLETINSOLVARIN.BBS", "BULLETINSOLVARIN.BBS", "BULLETIN.BBS"},
      {"NODE1SOLVARIN.BBS", "NODE1SOLVARIN.BBS", "NODE1SOL.BBS"},
      {"NODE1\\SOLVARIN.BBSX", "SOLVARIN.BBSX", "SOLVARIN.BBS"},
      {"BULLETINS\\SOLVARIN.BBS", "BULLETINS", "BULLETIN"},
      {"LONGFOLDER.TEXT\\X", "LONGFOLDER.TEXT", "LONGFOLD.TEX"},
      {"*.*SOLVARIN.BBS", "*.*SOLVARIN.BBS", ""},
      {"NODE?\\TRIBBS.SYS", "NODE?", ""},
      {"NODE 1\\TRIBBS.SYS", "NODE 1", ""},
      {"NODE1\\ SOLVARIN.BBS", " SOLVARIN.BBS", ""},
      {"A.B.C\\X", "A.B.C", ""},
      {".BBS", ".BBS", ""},
      {"NODE1\\C:SOLVARIN.BBS", "C:SOLVARIN.BBS", ""},
      {"NODE\x01\\X", "NODE\x01", ""},
      {"A+B\\X", "A+B", ""},
  };
  for (const Row& row : rows) {
    const std::optional<DosNameFault> fault = dosNameFault(row.path);
    if (*row.part == '\0') {
      EXPECT_FALSE(fault) << row.path << ": " << (fault ? fault->part : "");
      continue;
    }
    ASSERT_TRUE(fault) << row.path;
    EXPECT_EQ(fault->part, row.part) << row.path;
    EXPECT_EQ(fault->cut, row.cut) << row.path;
  }
  EXPECT_EQ(dosNameFaultText(*dosNameFault("NODE1SOLVARIN.BBS")),
            "the part \"NODE1SOLVARIN.BBS\" is no DOS name; DOS would cut it to \"NODE1SOL.BBS\"");
  EXPECT_EQ(dosNameFaultText(*dosNameFault("*.*SOLVARIN.BBS")), "the part \"*.*SOLVARIN.BBS\" is no DOS name");
}

}  // namespace
}  // namespace solvarin
