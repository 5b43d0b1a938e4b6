#include "input/config.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "platform/fake_platform.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

struct ConfigCase {
  const char* name;
  const char* text;
  const char* dropDir;  // null when the read fails
  const char* outputDir;
  int code;
};

TEST(ReadConfigTest, TakesItemsThreeAndFour) {
  const ConfigCase cases[] = {
      {"one item a line", "Board\r\nSysop\r\nC:\\BBS\\\r\nC:\\OUT\\\r\n", "C:\\BBS\\", "C:\\OUT\\", 0},
      {"later items never read", "B\r\nS\r\nD\\\r\nO\\\r\nmore\r\n\"unclosed", "D\\", "O\\", 0},
      {"empty items are the working directory", "B\r\nS\r\n\r\n\r\n", "", "", 0},
      {"leading spaces dropped, trailing kept", "B\r\nS\r\n  D\\  \r\nO\\\r\n", "D\\  ", "O\\", 0},
      {"a comma shifts the items", "B\r\nS\r\nC:\\A,B\\\r\nO\\\r\n", "C:\\A", "B\\", 0},
      {"quotes keep a comma", "B\r\nS\r\n\"C:\\A,B\\\"\r\nO\\\r\n", "C:\\A,B\\", "O\\", 0},
      {"LF lines, the first two empty", "\n\nD\\\nO\\\n", "D\\", "O\\", 0},
      {"three lines are too few", "B\r\nS\r\nD\\\r\n", nullptr, nullptr, 62},
      {"fourth item needs its line end", "B\r\nS\r\nD\\\r\nO\\", nullptr, nullptr, 62},
  };
  for (const ConfigCase& c : cases) {
    FakePlatform platform;
    platform.addFile("SOLVARIN.CFG", c.text);
    try {
      const RunConfig config = readConfig(platform);
      ASSERT_NE(c.dropDir, nullptr) << c.name << ": read without failure";
      EXPECT_EQ(config.dropDir, c.dropDir) << c.name;
      EXPECT_EQ(config.outputDir, c.outputDir) << c.name;
      EXPECT_EQ(platform.openCount(), 0u) << c.name << ": file left open";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code, c.code) << c.name;
    }
  }
}

TEST(ReadConfigTest, DirectoriesAreReadWhole) {
  const std::string longDir = "/bbs/" + std::string(295, 'd') + "/";
  FakePlatform platform;
  platform.addFile("SOLVARIN.CFG", "B\r\nS\r\n" + longDir + "\r\nO/\r\n");
  const RunConfig config = readConfig(platform);
  EXPECT_EQ(config.dropDir, longDir);
  EXPECT_EQ(config.outputDir, "O/");
}

TEST(ReadConfigTest, ADirectoryPastTheLongestTextIsCode15) {
  FakePlatform platform;
  platform.addFile("SOLVARIN.CFG", "B\r\nS\r\n" + std::string(32768, 'd') + "\r\nO/\r\n");
  EXPECT_EQ(testing::raisedCode([&] { readConfig(platform); }), 15);
}

TEST(ReadConfigTest, AMissingFileIsCode53) {
  FakePlatform platform;
  EXPECT_EQ(testing::raisedCode([&] { readConfig(platform); }), 53);
}

}  // namespace
}  // namespace solvarin
