#include "output/greeting.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"
#include "base/run_error.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

std::string greeting(const std::string& line3) {
  return "   \r\n   \r\n" + line3 + "\r\n@X07\r\n" + std::string(versionLine()) +
         "\r\n   \r\n   \r\n";
}

struct GreetingCase {
  const char* name;
  float daysOld;
  const char* line3;
};

TEST(GreetingWriterTest, WritesTheSevenLines) {
  const GreetingCase cases[] = {
      {"TEST CALLER", 10762, "@X0ECongratulations, TEST CALLER!  You are 10762 days old today."},
      {"", 10762, "@X0ECongratulations, !  You are 10762 days old today."},
      {"TEST CALLER  ", 5, "@X0ECongratulations, TEST CALLER  !  You are 5 days old today."},
      {"NEWBORN", 0, "@X0ECongratulations, NEWBORN!  You are 0 days old today."},
  };
  for (const GreetingCase& c : cases) {
    FakePlatform platform;
    platform.addDirectory("C:\\TRIBBS");
    GreetingWriter(platform, "C:\\TRIBBS\\", c.name, c.daysOld);
    EXPECT_EQ(platform.fileContents("C:\\TRIBBS\\SOLVARIN.BBS"), greeting(c.line3)) << c.name;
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
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"),
            greeting("@X0ECongratulations, SECOND!  You are 2 days old today."));
}

TEST(GreetingWriterTest, AFullDiskKeepsWhatWasWritten) {
  FakePlatform platform;
  platform.diskSpace = 30;
  EXPECT_EQ(testing::raisedCode([&] { GreetingWriter(platform, "", "TEST CALLER", 10762); }), 61);
  EXPECT_EQ(platform.fileContents("SOLVARIN.BBS"),
            greeting("@X0ECongratulations, TEST CALLER").substr(0, 30));
}

TEST(GreetingWriterTest, TheScreenDeviceGetsTheLines) {
  FakePlatform platform;
  GreetingWriter(platform, "scrn:", "TEST CALLER", 10762);
  EXPECT_EQ(platform.screenOutput,
            greeting("@X0ECongratulations, TEST CALLER!  You are 10762 days old today."));
}

}  // namespace
}  // namespace solvarin
