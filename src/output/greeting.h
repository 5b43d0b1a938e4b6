#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace solvarin {

// The line that follows the greeting, naming the program and its version.
std::string_view versionLine();

// The forms of the greeting: the board's own with its "@X" colour codes, for boards
// that show other codes the same lines in ANSI colours, or with no codes at all.
enum class GreetingForm { board, ansi, plain };

// What a run writes besides SOLVARIN.BBS, as the sysop asks on the command line.
struct DisplayFormats {
  bool ansi = false;              // SOLVARIN.ANS beside it
  bool ascii = false;             // SOLVARIN.ASC beside it
  bool toStandardOutput = false;  // the ANSI form on standard output, after the files
};

// The seven CR LF lines that greet the caller with the count of days. The board's
// form holds the name exactly as read; the others show each control byte of it
// (below 32, or 127) as "?", so that none reaches the caller's terminal as a
// control, and the ANSI form ends with the terminal's colours again.
std::string greetingText(GreetingForm form, std::string_view callerName, float daysOld);

// The display file's name for a form: "SOLVARIN.BBS", "SOLVARIN.ANS", "SOLVARIN.ASC".
std::string_view displayFileName(GreetingForm form);

// Writes the greeting to outputDir + "SOLVARIN.BBS" (replacing one that exists), then
// each other form asked for: its file beside it, then standard output. Each is made
// first and written with one call, so that runs sharing the directory never mix
// their lines. The first failure ends the writing; what a failed write leaves is the
// platform's to say (Platform::createForWriting).
void GreetingWriter(Platform& platform, std::string_view outputDir, std::string_view callerName, float daysOld,
                    DisplayFormats formats = {});

}  // namespace solvarin
