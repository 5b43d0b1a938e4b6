#include "input/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace solvarin {
namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
  FakePlatform platform;
  platform.addFile("DOOR.SYS", bytes);
  LineReader reader(platform, platform.openForReading("DOOR.SYS"));
  std::vector<std::string> lines;
  while (const std::optional<Text> line = reader.readLine()) lines.push_back(*line);
  return lines;
}

TEST(LineReaderTest, SplitsAtEachLineEndAndCutsLongLines) {
  struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string longLine(300, 'x');
  const LinesCase cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"bare CR", "a\rb\r", {"a", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
      {"last line without a line end", "a\r\nb", {"a", "b"}},
      {"empty file", "", {}},
      {"Ctrl-Z ends the file",
       "a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"commas are part of a line", "Springfield, IL\r\n", {"Springfield, IL"}},
      {"cut at 255, the rest passed over", longLine + "\r\nb\r\n", {std::string(255, 'x'), "b"}},
  };
  for (const LinesCase& c : cases) EXPECT_EQ(linesOf(c.bytes), c.lines) << c.name;
}

}  // namespace
}  // namespace solvarin
