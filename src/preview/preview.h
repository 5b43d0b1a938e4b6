#pragma once

// What the caller will see: a display file with the board's "@X" colour codes as
// terminal colours, for the sysop to preview. The file may hold any bytes (a
// caller's name is written as it stands), so none reaches the terminal as a
// control of its own: every byte but CR and LF is shown as the PC's glyph for it.

#include <string>
#include <string_view>

namespace solvarin {

// A display file rendered piece by piece, as it is read: a colour code or a CR LF
// split between two pieces is held back (at most three bytes) for the next.
struct DisplayRenderer {
  bool colours;
  bool coloured = false;  // a colour was set, to be reset at the end
  std::string held;
};

// The piece as UTF-8 terminal text: "@X" and two hex digits become colour
// sequences (or are dropped, without colours), the PC's characters become their
// Unicode forms (control bytes their glyphs: ESC is a left arrow), and CR LF
// becomes the terminal's own line end.
std::string renderPiece(DisplayRenderer& renderer, std::string_view bytes);
// What was held back, and the colour reset when a colour was set.
std::string renderEnd(DisplayRenderer& renderer);

// A whole file at once.
std::string renderDisplayFile(std::string_view bytes, bool colours);

// Colours are shown on a terminal, unless NO_COLOR is set to a non-empty value or
// TERM is "dumb" (either may be unset: a null pointer).
bool coloursWanted(bool outputIsTerminal, const char* noColor, const char* term);

}  // namespace solvarin
