#pragma once

// Board files as a sysop and the board write them, and the greeting the program
// writes back, for the logic tests, the fuzz targets and the micro-benchmarks.

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "version.h"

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
  return crlfLines({"1",       name, "SECRET", "10", "N", "Y", "45", "555-555-0100",      city,
                    birthDate, "1",  "0",      "0",  "0", "Y", "N",  "The Example Board", "Pat Sysop",
                    "TC",      "N"});
}

// The greeting's third line, for a name and a count as the number text shows it
// (a sign position, the digits, a space: " 10762 ").
inline std::string congratulation(const std::string& name, const std::string& count) {
  return "@X0ECongratulations, " + name + "!  You are" + count + "days old today.";
}

// The display file: the third line between two blank lines and the colour reset
// with the version line, then two blank lines. Spelled out here, not taken from the
// program, so that a change to the program's lines shows.
inline std::string greetingText(const std::string& line3) {
  return crlfLines({"   ", "   ", line3, "@X07",
                    "   SOLVARIN v" SOLVARIN_VERSION " - Copyright (C) 2026 The Solvarin Developers", "   ", "   "});
}

// What the typical board's caller is greeted with.
inline const std::string kTypicalCongratulation = congratulation("TEST CALLER", " 10762 ");

// The board of a typical run: both directories C:\TRIBBS\, a caller born on
// 15 July 1970 whose city line holds a comma, and 1 January 2000 on the clock.
inline void typicalBoard(FakePlatform& platform) {
  platform.addFile("solvarin.cfg", configText("C:\\TRIBBS\\", "C:\\TRIBBS\\"));
  platform.addFile("C:\\TRIBBS\\tribbs.sys", dropFileText("TEST CALLER", "07/15/70", "Springfield, IL"));
  platform.date = CalendarDate{2000, 1, 1};
}

// A DOOR.SYS of 52 lines as boards write it, one field a line: the caller's name on
// line 10, the birth date on line 32, commas in the city (11) and the conferences (23).
inline std::vector<std::string> doorFileLines(const std::string& name, const std::string& birthDate) {
  return {"COM1:",
          "38400",
          "8",
          "1",
          "38400",
          "Y",
          "Y",
          "Y",
          "Y",
          name,
          "Lewisville, Tx.",
          "214 555-0100",
          "214 555-0199",
          "SECRET",
          "110",
          "1456",
          "12/20/99",
          "7560",
          "126",
          "GR",
          "23",
          "Y",
          "1,2,3,4,5,6,7",
          "7",
          "01/01/01",
          "1",
          "Z",
          "0",
          "0",
          "0",
          "999999",
          birthDate,
          "C:\\BBS\\MAIN\\",
          "C:\\BBS\\GEN\\",
          "Pat Sysop",
          "TESTER",
          "00:05",
          "Y",
          "N",
          "Y",
          "7",
          "0",
          "12/20/99",
          "20:15",
          "19:02",
          "999",
          "0",
          "512",
          "2048",
          "Regular caller",
          "3",
          "12"};
}

}  // namespace solvarin::testing
