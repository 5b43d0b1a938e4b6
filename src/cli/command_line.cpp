#include "cli/command_line.h"

#include "version.h"

namespace solvarin {

Command commandFor(std::string_view first, bool slashOptions) {
  if (first == "--help" || first == "-h" || first == "-?" || (slashOptions && first == "/?")) {
    return Command::help;
  }
  if (first == "--version" || first == "-V") return Command::version;
  if (first == "--check") return Command::check;
  return Command::run;
}

std::string helpText() {
  return "Usage: solvarin [--check | --help | --version]\n"
         "Greets the caller on line with their age in days.\n"
         "\n"
         "Run by the board in its working folder, solvarin reads SOLVARIN.CFG there,\n"
         "the drop file TRIBBS.SYS (or DOOR.SYS) from the folder the configuration's\n"
         "third line names, and writes the display file SOLVARIN.BBS to the folder\n"
         "its fourth line names. Arguments other than the options below are ignored.\n"
         "\n"
         "  --check        read what a run reads and say what it would do, one fact a\n"
         "                 line; change no file (exit 0 when a run would succeed)\n"
         "  -h, -?, --help show this text\n"
         "  -V, --version  show the version\n"
         "\n"
         "The manual: solvarin(1), solvarin.cfg(5) and SOLVARIN.DOC.\n";
}

std::string versionText() {
  return "solvarin " SOLVARIN_VERSION
         "\n"
         "Copyright (C) 2026 The Solvarin Developers\n"
         "MIT License: free to use, change and pass on; there is NO WARRANTY.\n";
}

}  // namespace solvarin
