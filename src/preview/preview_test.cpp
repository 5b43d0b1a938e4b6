#include "preview/preview.h"

#include <gtest/gtest.h>

namespace solvarin {
namespace {

struct RenderCase {
  const char* name;
  std::string input;
  bool colours;
  std::string expected;
};

TEST(PreviewTest, RendersCodesCharactersAndLineEnds) {
  const RenderCase cases[] = {
      {"yellow on black", "@X0EHi", true, "\x1b[0;1;33;40mHi\x1b[0m"},
      {"light grey on black", "@X07", true, "\x1b[0;37;40m\x1b[0m"},
      {"blue is ANSI 4, red ANSI 1", "@X14", true, "\x1b[0;31;44m\x1b[0m"},
      {"cyan 3 and brown 6 swap with ANSI", "@X36", true, "\x1b[0;33;46m\x1b[0m"},
      {"background high bit blinks", "@X9F", true, "\x1b[0;1;5;37;44m\x1b[0m"},
      {"lower-case code", "@x0e", true, "\x1b[0;1;33;40m\x1b[0m"},
      {"without colours the code is dropped", "@X0EHi", false, "Hi"},
      {"not a code: no hex digits", "@XZZ @Y0E @X0", true, "@XZZ @Y0E @X0"},
      {"CR LF is the terminal's line end", "   \r\n@X07\r\n", false, "   \n\n"},
      {"a lone CR stays", "a\rb", false, "a\rb"},
      {"code page 437 to UTF-8", "\x80\xB0\xC9\xCD\xE1\xFE\xFF", false,
       "\xC3\x87\xE2\x96\x91\xE2\x95\x94\xE2\x95\x90\xC3\x9F\xE2\x96\xA0\xC2\xA0"},
      // An escape sequence in a caller's name must not reach the terminal.
      {"ESC is its glyph, a left arrow", "A\x1b[2J\x1b]0;x\x07", true, "A\xE2\x86\x90[2J\xE2\x86\x90]0;x\xE2\x80\xA2"},
      {"NUL is blank", std::string("a\0b", 3), false, "a b"},
      {"the other control bytes", "\x01\x08\x09\x0B\x0C\x1A\x1F\x7F", false,
       "\xE2\x98\xBA\xE2\x97\x98\xE2\x97\x8B\xE2\x99\x82\xE2\x99\x80\xE2\x86\x92"
       "\xE2\x96\xBC\xE2\x8C\x82"},
      {"a lone LF stays", "a\nb", false, "a\nb"},
      {"a code cut off at the end is text", "x@X0", true, "x@X0"},
  };
  for (const RenderCase& c : cases) {
    EXPECT_EQ(renderDisplayFile(c.input, c.colours), c.expected) << c.name;
  }
}

// Read in pieces, a file renders as it does whole, wherever a piece ends: inside
// a colour code, between CR and LF, inside an "@" that is not a code.
TEST(PreviewTest, PiecesRenderAsTheWholeFile) {
  const std::string file = "   \r\n@X0EHi, @TEST\x1b!@x07\r\n\xC9\r\r\n@X";
  for (const bool colours : {false, true}) {
    const std::string whole = renderDisplayFile(file, colours);
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
      for (std::size_t second = cut; second <= file.size(); ++second) {
        DisplayRenderer renderer{colours, false, {}};
        std::string shown = renderPiece(renderer, std::string_view(file).substr(0, cut));
        shown += renderPiece(renderer, std::string_view(file).substr(cut, second - cut));
        shown += renderPiece(renderer, std::string_view(file).substr(second));
        shown += renderEnd(renderer);
        EXPECT_EQ(shown, whole) << "pieces end at " << cut << " and " << second;
      }
    }
  }
}

struct ColourCase {
  bool terminal;
  const char* noColor;
  const char* term;
  bool wanted;
};

TEST(PreviewTest, ColoursOnATerminalUnlessNoColorOrDumb) {
  const ColourCase cases[] = {
      {true, nullptr, "xterm", true}, {true, "", "xterm", true},      {true, "1", "xterm", false},
      {true, nullptr, "dumb", false}, {true, nullptr, nullptr, true}, {false, nullptr, "xterm", false},
  };
  for (const ColourCase& c : cases) {
    EXPECT_EQ(coloursWanted(c.terminal, c.noColor, c.term), c.wanted)
        << "terminal " << c.terminal << ", NO_COLOR " << (c.noColor ? c.noColor : "unset") << ", TERM "
        << (c.term ? c.term : "unset");
  }
}

}  // namespace
}  // namespace solvarin
