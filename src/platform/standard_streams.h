#pragma once

// The process's standard streams, for the sysop's options and the preview tool;
// a board run never uses them. Nothing here includes an operating-system header.

#include <string_view>

namespace solvarin {

// Writes `text` to standard output and flushes it; false when not all of it went.
bool writeStandardOutput(std::string_view text);

// The same for standard error, where a usage error goes.
bool writeStandardError(std::string_view text);

// Whether standard output is a terminal that shows colour sequences (for the
// preview tool, which DOS has not; the program itself never writes colours).
bool standardOutputIsTerminal();

// Makes standard input give every byte as it is (for the preview tool, which reads
// it with the C library's streams; a text-mode stream would turn CR LF into LF
// and end at a Ctrl-Z).
void readStandardInputAsBytes();

// Whether options are also written with a slash on this system ("/?").
bool slashOptionsAreUsual();

}  // namespace solvarin
