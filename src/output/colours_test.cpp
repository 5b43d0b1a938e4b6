#include "output/colours.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace solvarin {
namespace {

// The rule written out again by colour names, not by the numbers the program uses:
// the PC's eight colours in its own order, and the order of ANSI's colour numbers.
constexpr std::array<std::string_view, 8> kPcColours = {"black", "blue",    "green", "cyan",
                                                        "red",   "magenta", "brown", "grey"};
constexpr std::array<std::string_view, 8> kAnsiColours = {"black", "red",     "green", "brown",
                                                          "blue",  "magenta", "cyan",  "grey"};

int ansiNumberOf(int pcColour) {
  for (int n = 0; n < 8; ++n) {
    if (kAnsiColours[static_cast<std::size_t>(n)] == kPcColours[static_cast<std::size_t>(pcColour)]) return n;
  }
  return -1;
}

// A bright foreground is bold, a bright background blinks.
std::string expectedSequence(int attribute) {
  const int background = attribute >> 4;
  const int foreground = attribute & 15;
  std::string sequence = "\x1b[0";
  if (foreground >= 8) sequence += ";1";
  if (background >= 8) sequence += ";5";
  sequence += ";3" + std::to_string(ansiNumberOf(foreground % 8));
  sequence += ";4" + std::to_string(ansiNumberOf(background % 8));
  return sequence + "m";
}

TEST(ColoursTest, EveryPcAttributeHasItsAnsiColours) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    EXPECT_EQ(colourSequence(attribute >> 4, attribute & 15), expectedSequence(attribute))
        << "attribute " << std::hex << attribute;
  }
}

TEST(ColoursTest, TheGreetingsTwoColours) {
  EXPECT_EQ(colourSequence(0, 0xE), "\x1b[0;1;33;40m");  // yellow: bright brown
  EXPECT_EQ(colourSequence(0, 7), "\x1b[0;37;40m");      // light grey
}

}  // namespace
}  // namespace solvarin
