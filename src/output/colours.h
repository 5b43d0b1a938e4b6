#pragma once

// The PC's text colours as a terminal shows them: the one rule the display formats
// and the preview tool share.

#include <string>

namespace solvarin {

// The terminal sequence for a PC text attribute given as its two digits: the
// background (its high bit blinks) and the foreground (its high bit is bright).
std::string colourSequence(int background, int foreground);

// What ends a coloured text: the terminal's own colours again.
inline constexpr const char* kColourReset = "\x1b[0m";

}  // namespace solvarin
