#pragma once

// Board files as a sysop and the board write them, for the logic tests.

#include <string>
#include <vector>

namespace solvarin::testing {

inline std::string crlfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string configText(const std::string& dropDir, const std::string& outputDir) {
  return crlfLines({"The Example Board", "Pat Sysop", dropDir, outputDir});
}

// The board's drop file: name on line 2, city on line 9, birth date on line 10.
inline std::string dropFileText(const std::string& name, const std::string& birthDate,
                                const std::string& city = "Springfield IL") {
  return crlfLines({"1", name, "SECRET", "10", "N", "Y", "45", "555-555-0100", city, birthDate,
                    "1", "0", "0", "0", "Y", "N", "The Example Board", "Pat Sysop", "TC", "N"});
}

// A DOOR.SYS of 52 lines as boards write it, one field a line: the caller's name on
// line 10, the birth date on line 32, commas in the city (11) and the conferences (23).
inline std::vector<std::string> doorFileLines(const std::string& name, const std::string& birthDate) {
  return {"COM1:", "38400", "8", "1", "38400", "Y", "Y", "Y", "Y", name,
          "Lewisville, Tx.", "214 555-0100", "214 555-0199", "SECRET", "110", "1456", "12/20/99", "7560",
          "126", "GR", "23", "Y", "1,2,3,4,5,6,7", "7", "01/01/01", "1", "Z", "0", "0", "0",
          "999999", birthDate, "C:\\BBS\\MAIN\\", "C:\\BBS\\GEN\\", "Pat Sysop", "TESTER", "00:05", "Y", "N",
          "Y", "7", "0", "12/20/99", "20:15", "19:02", "999", "0", "512", "2048", "Regular caller",
          "3", "12"};
}

}  // namespace solvarin::testing
