#include "platform/dos_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"
#include "platform/paths.h"

namespace solvarin {
namespace {

TEST(DosErrorsTest, EachDosErrorComesToItsRunErrorAndWords) {
  struct Row {
    int dosError;
    int code;
    std::string words;
  };
  const Row rows[] = {
      {2, code::fileNotFound, "file not found"},
      {3, code::pathNotFound, "path not found"},
      {4, code::tooManyFiles, "too many open files"},
      {5, code::accessDenied, "access denied"},
      {15, code::fileNotFound, "invalid drive"},
      {19, code::writeProtected, "disk write-protected"},
      {21, code::driveNotReady, "drive not ready"},
      {23, code::diskFault, "data error (CRC)"},
      {25, code::diskFault, "seek error"},
      {27, code::diskFault, "sector not found"},
      {28, code::outOfPaper, "printer out of paper"},
      {31, code::deviceFault, "general failure"},
      // Known to DOS, but with no run error of their own.
      {1, code::otherFailure, "invalid function"},
      {6, code::otherFailure, "invalid handle"},
      {29, code::otherFailure, "write fault"},
      {32, code::otherFailure, "sharing violation"},
      {33, code::otherFailure, "lock violation"},
      {80, code::otherFailure, "file exists"},
      // Numbers DOS gives no words for.
      {0, code::otherFailure, ""},
      {7, code::otherFailure, ""},
      {90, code::otherFailure, ""},
      {-1, code::otherFailure, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(codeForDosError(row.dosError), row.code) << "DOS error " << row.dosError;
    EXPECT_EQ(dosErrorWords(row.dosError), row.words) << "DOS error " << row.dosError;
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
  using Kind = PathUse::Kind;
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
    const PathUse use = pathUse(row.path, row.direction, HostSystem::dos);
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
