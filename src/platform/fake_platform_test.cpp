#include "platform/fake_platform.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/raised_code.h"

namespace solvarin {
namespace {

// The fake answers a missing file as the real layers do: nothing when the folder is
// there, the failure otherwise.
TEST(FakePlatformTest, OpeningIfPresentAnswersOnlyAMissingFileAsNothing) {
  struct OpenCase {
    const char* name;
    std::function<void(FakePlatform&)> board;
    const char* path;
    bool opened;
    std::optional<int> code;  // raised instead
  };
  const OpenCase cases[] = {
      {"present", [](FakePlatform& p) { p.addFile("C:\\BBS\\TRIBBS.SYS", "x"); }, "c:/bbs/tribbs.sys", true, {}},
      {"missing, folder there", [](FakePlatform& p) { p.addDirectory("C:\\BBS"); }, "C:\\BBS\\TRIBBS.SYS", false, {}},
      {"folder missing", [](FakePlatform&) {}, "C:\\BBS\\TRIBBS.SYS", false, 76},
      {"a folder of that name", [](FakePlatform& p) { p.addDirectory("C:\\BBS\\TRIBBS.SYS"); }, "C:\\BBS\\TRIBBS.SYS",
       false, 75},
      {"failing to open", [](FakePlatform& p) { p.failOpen("C:\\BBS\\TRIBBS.SYS", 67); }, "C:\\BBS\\TRIBBS.SYS", false,
       67},
      {"the null device", [](FakePlatform&) {}, "NULL:TRIBBS.SYS", true, {}},
  };
  for (const OpenCase& c : cases) {
    FakePlatform platform;
    c.board(platform);
    std::optional<FileHandle> file;
    EXPECT_EQ(testing::raisedCode([&] { file = platform.openIfPresent(c.path); }), c.code) << c.name;
    EXPECT_EQ(file.has_value(), c.opened) << c.name;
    EXPECT_EQ(platform.openCount(), c.opened ? 1u : 0u) << c.name;
  }
}

TEST(FakePlatformTest, AHandleItNeverGaveOrClosedIsCode51) {
  FakePlatform platform;
  platform.addFile("A.TXT", "a");
  const FileHandle file = platform.openForReading("A.TXT");
  platform.closeFile(file);
  char byte = 0;
  EXPECT_EQ(testing::raisedCode([&] { platform.readBytes(file, &byte, 1); }), 51);
  EXPECT_EQ(testing::raisedCode([&] { platform.writeBytes(file, "x"); }), 51);
  EXPECT_EQ(testing::raisedCode([&] { platform.readBytes(FileHandle{7}, &byte, 1); }), 51);
  EXPECT_EQ(testing::raisedCode([&] { platform.closeFile(FileHandle{-1}); }), 51);
  EXPECT_FALSE(testing::raisedCode([&] { platform.closeFile(file); }).has_value());  // closing twice is quiet
}

}  // namespace
}  // namespace solvarin
