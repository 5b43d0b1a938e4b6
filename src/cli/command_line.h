#pragma once

// The few words the program answers to instead of doing its job. Boards pass node
// numbers and paths, which the job never looks at.

#include <span>
#include <string>
#include <string_view>

#include "output/greeting.h"

namespace solvarin {

enum class Command { run, help, version, check, usageError };

// What the words after the program's name ask for. A word that is an option does
// what it says; a word that looks like one but is not (an option in another case or
// with one dash too few, or any other word beginning with "--") is a usage error,
// so that a misspelt option never does a run; every other word is the board's and
// is ignored. The first option given decides. `slashOptions`: options are also
// written with a slash, in any case ("/?", "/C", "/CHECK"), as on Windows and DOS.
Command commandFor(std::span<const char* const> words, bool slashOptions);

// The display formats the words ask for besides SOLVARIN.BBS: "--ansi", "--ascii",
// "--stdout", and with `slashOptions` also "/ANSI", "/ASCII", "/STDOUT" in any case.
// They go with a run or a check, in any order among the board's words.
DisplayFormats displayFormatsFor(std::span<const char* const> words, bool slashOptions);

// The word that made `commandFor` answer a usage error; empty when there is none.
std::string_view firstMisspeltOption(std::span<const char* const> words, bool slashOptions);

std::string helpText(bool slashOptions);
// For standard error, after a usage error that `word` caused.
std::string usageErrorText(std::string_view word, bool slashOptions);
std::string versionText();

}  // namespace solvarin
