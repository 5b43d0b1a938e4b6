#pragma once

// What the caller will see: a display file with the board's "@X" colour codes as
// terminal colours, for the sysop to preview.

#include <string>
#include <string_view>

namespace solvarin {

// The terminal sequence for a PC text attribute given as its two digits: the
// background (its high bit blinks) and the foreground (its high bit is bright).
std::string colourSequence(int background, int foreground);

// The display file as UTF-8 terminal text: "@X" and two hex digits become colour
// sequences (or are dropped, without colours), the PC's characters from 80h up
// become their Unicode forms, and CR LF becomes the terminal's own line end.
std::string renderDisplayFile(std::string_view bytes, bool colours);

}  // namespace solvarin
