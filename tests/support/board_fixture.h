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

}  // namespace solvarin::testing
