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
  };
  for (const RenderCase& c : cases) {
    EXPECT_EQ(renderDisplayFile(c.input, c.colours), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace solvarin
