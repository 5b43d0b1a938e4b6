#pragma once

// Running another program from this one, as DOS's EXEC does.

#include <string>
#include <string_view>

namespace solvarin::dos {

// The path of the program `name` in the folder this program was started from, as
// DOS (3.0 and later) says it after the environment; `name` alone, in the current
// folder, when DOS does not say.
std::string programBeside(std::string_view name);

// How running a program ended: DOS's error number when it could not be run (0
// when it ran), else its errorlevel, and whether it ended itself (not by Ctrl-C
// or a critical error).
struct ProgramEnd {
  int dosError = 0;
  int errorlevel = 0;
  bool endedItself = false;
};

// Runs the program at `path` with the command tail `tail` (its words, each after a
// blank, as DOS writes it: at most 126 characters), in the current folder, and
// waits for it. This program keeps only its own segment from then on: the rest of
// memory is given back for the program it runs.
ProgramEnd runProgram(const std::string& path, std::string_view tail);

}  // namespace solvarin::dos
