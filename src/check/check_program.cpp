// SOLVARIN.COM's --check: the setup check is a program of its own, SOLVCHK.COM,
// so that what a board loads on every caller's visit is the run alone. It is run
// from the folder SOLVARIN.COM was started from, in the current folder (where the
// check finds the configuration, as a run does), with the display formats asked
// for as its command tail; it writes its report itself, and its errorlevel is the
// check's.

#include <string>
#include <string_view>

#include "check/check.h"
#include "platform/dos/dos_programs.h"
#include "platform/dos_errors.h"
#include "platform/path_inspector.h"
#include "run/run_sequence.h"

namespace solvarin {

namespace {

constexpr std::string_view kCheckProgram = "SOLVCHK.COM";

// One line for the sysop: where the check program should be, or why DOS could
// not run it.
std::string notRunText(std::string path, int dosError) {
  if (dosError == 2 || dosError == 3) {
    return "The setup check is SOLVCHK.COM, from the door's archive: put it at " + path +
           ", or run it where the board runs SOLVARIN.\n";
  }
  const std::string_view words = dosErrorWords(dosError);
  path += " could not be run: ";
  path += words.empty() ? "DOS error " + std::to_string(dosError) : std::string(words);
  return path += ".\n";
}

// The formats as SOLVCHK.COM reads them from its command tail.
std::string formatWords(DisplayFormats formats) {
  std::string words;
  if (formats.ansi) words += " /ANSI";
  if (formats.ascii) words += " /ASCII";
  if (formats.toStandardOutput) words += " /STDOUT";
  return words;
}

}  // namespace

// The check program reports what it finds itself; here is only what went wrong
// in starting it.
CheckReport setupCheck(Platform& /*system*/, PathInspector& /*inspector*/, DisplayFormats formats) {
  const std::string path = dos::programBeside(kCheckProgram);
  const dos::ProgramEnd end = dos::runProgram(path, formatWords(formats));
  if (end.dosError != 0) return CheckReport{notRunText(path, end.dosError), kFailed};
  return CheckReport{std::string(), end.endedItself ? end.errorlevel : kFailed};
}

}  // namespace solvarin
