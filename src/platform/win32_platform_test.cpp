// What only the Windows layer does.

#include "support/system_platform_fixture.h"

namespace solvarin {
namespace {

using Win32PlatformTest = SystemPlatformTest;

TEST_F(Win32PlatformTest, ADriveThatDoesNotExistIsFileNotFound) {
  // Scan down from Z: for a letter that names no drive.
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    const std::string root = std::string(1, letter) + ":\\";
    if (std::filesystem::exists(root)) continue;
    EXPECT_EQ(openCode(root + "TRIBBS.SYS", false), 53) << root;
    return;
  }
  GTEST_SKIP() << "every drive letter is in use";
}

}  // namespace
}  // namespace solvarin
