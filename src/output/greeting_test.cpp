#include "output/greeting.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "platform/fake_platform.h"
#include "support/board_fixture.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

using testing::congratulation;
using testing::greetingText;

struct GreetingCase {
  const char* name;
  float daysOld;
  const char* count;  // as the third line shows it
};

TEST(GreetingWriterTest, WritesTheSevenLines) {
  const GreetingCase cases[] = {
      {"TEST CALLER", 10762, " 10762 "},
      {"", 10762, " 10762 "},
      {"TEST CALLER  ", 5, " 5 "},
      {"NEWBORN", 0, " 0 "},
  };
  for (const GreetingCase& c : cases) {
    FakePlatform platform;
    platform.addDirectory("C:\\TRIBBS");
    GreetingWriter(platform, "C:\\TRIBBS\\", c.name, c.daysOld);
    EXPECT_EQ(platform.fileContents("C:\\TRIBBS\\SOLVARIN.BBS"), greetingText(congratulation(c.name, c.count)))
        << c.name;
    EXPECT_EQ(platform.writeCalls, 1u) << c.name << ": the lines were not written at once";
    EXPECT_EQ(platform.openCount(), 0u);
  }
}

TEST(GreetingWriterTest, VersionLineIsPlainAscii) {
  const std::string_view line = versionLine();
  EXPECT_EQ(line.substr(0, 13), "   SOLVARIN v");
  for (const char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << int(c);
}

TEST(GreetingWriterTest, ASecondRunReplacesTheFile) {
  FakePlatform platform;
  platform.addFile("SOLVARIN.BBS", std::string(1000, 'x'));
  GreetingWriter(platform, "", "FIRST", 1);
  GreetingWriter(platform, "", "SECOND", 2);
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"), greetingText(congratulation("SECOND", " 2 ")));
}

TEST(GreetingWriterTest, AFullDiskIsCode61AndPutsNoPartOfAGreetingInPlace) {
  FakePlatform platform;
  platform.diskSpace = 30;
  EXPECT_EQ(testing::raisedCode([&] { GreetingWriter(platform, "", "TEST CALLER", 10762); }), 61);
  platform.closeAllFiles();
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"), std::nullopt);
}

TEST(GreetingWriterTest, TheScreenDeviceGetsTheLines) {
  FakePlatform platform;
  GreetingWriter(platform, "scrn:", "TEST CALLER", 10762);
  EXPECT_EQ(platform.screenOutput, greetingText(testing::kTypicalCongratulation));
}

}  // namespace
}  // namespace solvarin
