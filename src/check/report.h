#pragma once

// What both setup reports are made of: the lines, the quoting of what a run read,
// the numbers and dates as a sysop reads them, and the files a run used.

#include <string>
#include <string_view>

#include "base/run_error.h"
#include "calendar/day_number.h"
#include "check/checking_platform.h"
#include "run/run_sequence.h"

namespace solvarin {

// The report's text, one fact a line.
class Report {
 public:
  void line(std::string_view text) {
    text_ += text;
    text_ += '\n';
  }
  void fact(std::string_view label, std::string_view value) { line(std::string(label) + ": " + std::string(value)); }
  void warning(std::string_view text) { line("Warning: " + std::string(text)); }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// The verdicts a report ends with.
inline constexpr std::string_view kRunWouldWrite = "A run would write the display file.";
inline constexpr std::string_view kRunWouldNotWrite = "A run would not write the display file.";

// Between double quotes, so that blanks at either end show.
std::string quoted(std::string_view text);

// A number as it is, without the sign position and the space numberText adds.
std::string plainNumber(float value);

// A date as YYYY-MM-DD; the parts as read when they are no calendar date.
std::string dateText(const DateParts& date);

// The first and the last file the run used for that purpose; null when none.
const UsedFile* firstUse(const CheckingPlatform& run, FileRole role);
const UsedFile* lastUse(const CheckingPlatform& run, FileRole role);

// The system's words for what failed with the file, or what the code means when
// no system call failed.
std::string reasonText(const UsedFile* use, const RunError& failure);

// The console lines the run showed, one a line, an empty one named.
void consoleLines(Report& report, const CheckingPlatform& run);

// Whether `path` ends in the file name `name`, ignoring case.
bool endsWithName(std::string_view path, std::string_view name);

// When the folder holds both drop files: when each was written, and which one a
// run reads (`read`, the last drop file it used), whether or not it holds a birth
// date.
void dropFileTimes(Report& report, const CheckingPlatform& run, const UsedFile* read);

// What the run writes to standard output, when it is asked to.
void standardOutputFact(Report& report, const CheckingPlatform& run);

// The display file the run wrote, as the caller will see it, after an empty line.
void greeting(Report& report, std::string_view written);

// The count the run worked out, with a warning of a birth date on or after today.
void countFacts(Report& report, const RunRecord& record);

// A warning when the drop file the run read was written before yesterday or after
// today.
void dropFileAge(Report& report, Platform& system, const RunRecord& record);

}  // namespace solvarin
