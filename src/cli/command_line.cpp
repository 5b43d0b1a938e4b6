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

// The options that choose what a run writes besides SOLVARIN.BBS.
struct FormatWord {
  std::string_view word;
  std::string_view slashWord;  // the same on a system of slash options, in any case
  bool DisplayFormats::*format;
};
constexpr std::array<FormatWord, 3> kFormatOptions{{
    {"--ansi", "/ANSI", &DisplayFormats::ansi},
    {"--ascii", "/ASCII", &DisplayFormats::ascii},
    {"--stdout", "/STDOUT", &DisplayFormats::toStandardOutput},
}};

// The format option the word is, if any.
const FormatWord* formatOption(std::string_view word, bool slashOptions) {
  const auto* const found = std::ranges::find_if(kFormatOptions, [&](const FormatWord& f) {
    return word == f.word || (slashOptions && sameIgnoringCase(word, f.slashWord));
  });
  return found == kFormatOptions.end() ? nullptr : found;
}

// "--CHECK" and "-v": an option in another case; "-check": a long one with one dash.
bool nearlyOption(std::string_view word, std::string_view option) {
  return sameIgnoringCase(word, option) || (option.starts_with("--") && sameIgnoringCase(word, option.substr(1)));
}

// What a word does: an option's command, a usage error, or nothing (run: a format
// option, or the board's word).
Command commandOfWord(std::string_view word, bool slashOptions) {
  if (const auto exact = optionMatching(kOptions, [word](const OptionWord& o) { return word == o.word; })) {
    return *exact;
  }
  const auto sameWord = [word](const OptionWord& o) { return sameIgnoringCase(word, o.word); };
  if (slashOptions) {
    if (const auto slashed = optionMatching(kSlashOptions, sameWord)) return *slashed;
  }
  if (formatOption(word, slashOptions) != nullptr) return Command::run;
  const bool nearlyAFormat =
      std::ranges::any_of(kFormatOptions, [word](const FormatWord& f) { return nearlyOption(word, f.word); });
  if (optionMatching(kOptions, [word](const OptionWord& o) { return nearlyOption(word, o.word); }) || nearlyAFormat ||
      word.starts_with("--")) {
    return Command::usageError;
  }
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

DisplayFormats displayFormatsFor(std::span<const char* const> words, bool slashOptions) {
  DisplayFormats formats;
  for (const char* word : words) {
    if (const FormatWord* option = formatOption(word, slashOptions)) formats.*(option->format) = true;
  }
  return formats;
}

std::string helpText(bool slashOptions) {
  std::string text =
      "Usage: solvarin [--ansi] [--ascii] [--stdout] [--check | --help | --version]\n"
      "Greets the caller on line with their age in days.\n"
      "\n"
      "Run by the board in its working folder, solvarin reads SOLVARIN.CFG there,\n"
      "the drop file TRIBBS.SYS (or DOOR.SYS) from the folder the configuration's\n"
      "third line names, and writes the display file SOLVARIN.BBS, in the board's\n"
      "@X colour codes, to the folder its fourth line names. Other words, such as\n"
      "a node number or a path the board passes, are ignored; a misspelt option is\n"
      "an error (exit status 2).\n"
      "\n";
  if (slashOptions) {
    text +=
        "  --ansi, /ANSI  also write SOLVARIN.ANS beside it: the greeting in ANSI\n"
        "                 colours, for a board that shows ANSI but not @X codes\n"
        "  --ascii, /ASCII\n"
        "                 also write SOLVARIN.ASC beside it: no codes at all\n"
        "  --stdout, /STDOUT\n"
        "                 also write the ANSI greeting to standard output, for a\n"
        "                 board that connects the door to the caller; the console\n"
        "                 then gets no screen codes\n"
        "  --check, /C    read what a run reads and say what it would do, one fact a\n"
        "                 line; change no file (exit 0 when a run would succeed)\n"
        "  /?, -h, --help show this text\n"
        "  /V, -V, --version\n"
        "                 show the version\n"
        "\n"
        "The manual: SOLVARIN.DOC.\n";
  } else {
    text +=
        "  --ansi         also write SOLVARIN.ANS beside it: the greeting in ANSI\n"
        "                 colours, for a board that shows ANSI but not @X codes\n"
        "  --ascii        also write SOLVARIN.ASC beside it: no codes at all\n"
        "  --stdout       also write the ANSI greeting to standard output, for a\n"
        "                 board that connects the door to the caller; standard\n"
        "                 error then gets no screen codes\n"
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
         "Usage: solvarin [--ansi] [--ascii] [--stdout] [--check | --help | --version]\n"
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
