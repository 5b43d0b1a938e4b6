#include "output/colours.h"

#include <array>
#include <cstddef>

namespace solvarin {

std::string colourSequence(int background, int foreground) {
  // The PC's colour numbers (blue 1, green 2, cyan 3, red 4 ...) in ANSI's order.
  static constexpr std::array<char, 8> kAnsiColour = {'0', '4', '2', '6', '1', '5', '3', '7'};
  std::string sequence = "\x1b[0";
  if ((foreground & 8) != 0) sequence += ";1";  // the foreground's high bit: bright
  if ((background & 8) != 0) sequence += ";5";  // the background's high bit: blink
  sequence += ";3";
  sequence += kAnsiColour[static_cast<std::size_t>(foreground & 7)];
  sequence += ";4";
  sequence += kAnsiColour[static_cast<std::size_t>(background & 7)];
  return sequence + "m";
}

}  // namespace solvarin
