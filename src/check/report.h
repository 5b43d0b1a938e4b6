#pragma once

// What both setup reports are made of: the lines, the quoting of what a run read,
// the numbers and dates as a sysop reads them, and the files a run used.

#include <initializer_list>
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

// The texts one after another: one call where a chain of + makes a string at each
// step, which keeps the DOS check's code small.
std::string joined(std::initializer_list<std::string_view> parts);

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

// When the folder holds both drop files: when each was written, and which one a
// run reads, whether or not it holds a birth date.
void dropFileTimes(Report& report, Platform& system, const RunRecord& record);

// Why a run rejects a drop file of that kind: what it lacks where the birth date is
// looked for.
std::string rejectionText(const DropFileKind& kind);

// Warnings of the dates boards are known to write in place of a caller's birth
// date, each with the boards that write it and what to change there; where the
// report states the birth date the run read.
void birthDateQuirks(Report& report, const RunRecord& record);

// For a DOOR.SYS the run rejected, warnings of what the boards that write such a
// file put on its lines 31 and 32.
void rejectedDoorFileQuirks(Report& report, const RunRecord& record);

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
