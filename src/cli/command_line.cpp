#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/text.h"
#include "version.h"

namespace solvarin {

namespace {

struct OptionWord {
  std::string_view word;
  // cppcheck-suppress unusedStructMember ; read through the tables' iterators
  Command command;
};

// The options as written on every system.
constexpr std::array<OptionWord, 6> kOptions{{
    {"--help", Command::help},
    {"-h", Command::help},
    {"-?", Command::help},
    {"--version", Command::version},
    {"-V", Command::version},
    {"--check", Command::check},
}};

// The same options on a system whose options begin with a slash, in any case.
constexpr std::array<OptionWord, 7> kSlashOptions{{
    {"/?", Command::help},
    {"/H", Command::help},
    {"/HELP", Command::help},
    {"/V", Command::version},
    {"/VERSION", Command::version},
    {"/C", Command::check},
    {"/CHECK", Command::check},
}};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upperCase(x) == upperCase(y); });
}

// The command of the first option in `options` that `matches` the word, if any.
template <std::size_t N, typename Matches>
std::optional<Command> optionMatching(const std::array<OptionWord, N>& options, Matches&& matches) {
  const auto found = std::ranges::find_if(options, matches);
  if (found == options.end()) return std::nullopt;
  return found->command;
}

// What a word does: an option's command, a usage error, or nothing (run: the board's).
Command commandOfWord(std::string_view word, bool slashOptions) {
  if (const auto exact = optionMatching(kOptions, [word](const OptionWord& o) { return word == o.word; })) {
    return *exact;
  }
  const auto sameWord = [word](const OptionWord& o) { return sameIgnoringCase(word, o.word); };
  if (slashOptions) {
    if (const auto slashed = optionMatching(kSlashOptions, sameWord)) return *slashed;
  }
  // "--CHECK" and "-v": an option in another case; "-check": a long one with one dash.
  const auto nearly = [word](const OptionWord& o) {
    return sameIgnoringCase(word, o.word) || (o.word.starts_with("--") && sameIgnoringCase(word, o.word.substr(1)));
  };
  if (optionMatching(kOptions, nearly) || word.starts_with("--")) return Command::usageError;
  return Command::run;
}

}  // namespace

std::string_view firstMisspeltOption(std::span<const char* const> words, bool slashOptions) {
  const auto misspelt = std::ranges::find_if(
      words, [slashOptions](const char* word) { return commandOfWord(word, slashOptions) == Command::usageError; });
  return misspelt == words.end() ? std::string_view() : std::string_view(*misspelt);
}

Command commandFor(std::span<const char* const> words, bool slashOptions) {
  if (!firstMisspeltOption(words, slashOptions).empty()) return Command::usageError;
  for (const char* word : words) {
    if (const Command command = commandOfWord(word, slashOptions); command != Command::run) return command;
  }
  return Command::run;
}

std::string helpText(bool slashOptions) {
  std::string text =
      "Usage: solvarin [--check | --help | --version]\n"
      "Greets the caller on line with their age in days.\n"
      "\n"
      "Run by the board in its working folder, solvarin reads SOLVARIN.CFG there,\n"
      "the drop file TRIBBS.SYS (or DOOR.SYS) from the folder the configuration's\n"
      "third line names, and writes the display file SOLVARIN.BBS to the folder\n"
      "its fourth line names. Other words, such as a node number or a path the\n"
      "board passes, are ignored; a misspelt option is an error (exit status 2).\n"
      "\n";
  if (slashOptions) {
    text +=
        "  --check, /C    read what a run reads and say what it would do, one fact a\n"
        "                 line; change no file (exit 0 when a run would succeed)\n"
        "  /?, -h, --help show this text\n"
        "  /V, -V, --version\n"
        "                 show the version\n"
        "\n"
        "The manual: SOLVARIN.DOC.\n";
  } else {
    text +=
        "  --check        read what a run reads and say what it would do, one fact a\n"
        "                 line; change no file (exit 0 when a run would succeed)\n"
        "  -h, -?, --help show this text\n"
        "  -V, --version  show the version\n"
        "\n"
        "The manual: solvarin(1), solvarin.cfg(5) and SOLVARIN.DOC.\n";
  }
  return text;
}

std::string usageErrorText(std::string_view word, bool slashOptions) {
  const std::string help = slashOptions ? "/?" : "--help";
  return "solvarin: unknown option '" + std::string(word) +
         "'\n"
         "Usage: solvarin [--check | --help | --version]\n"
         "Nothing was read or written. 'solvarin " +
         help + "' lists the options.\n";
}

std::string versionText() {
  return "solvarin " SOLVARIN_VERSION
         "\n"
         "Copyright (C) 2026 The Solvarin Developers\n"
         "MIT License: free to use, change and pass on; there is NO WARRANTY.\n";
}

}  // namespace solvarin
