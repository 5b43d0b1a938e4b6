#include "platform/paths.h"

#include <gtest/gtest.h>

namespace solvarin {
namespace {

TEST(PathsTest, DeviceNamesAreTheFirstFiveCharactersInAnyCase) {
  const std::pair<const char*, Device> cases[] = {
      {"SCRN:", Device::screen},        {"scrn:solvarin.bbs", Device::screen},
      {"NULL:", Device::nullDevice},    {"Kybd:tribbs.sys", Device::keyboard},
      {"LPT1:", Device::lpt1},          {"lpt2:", Device::lpt2},
      {"LPT3:x", Device::lpt3},         {"COM1:", Device::com1},
      {"COM2:", Device::com2},          {"COM3:", Device::none},
      {"LPT4:", Device::none},          {"SCRN", Device::none},
      {" SCRN:", Device::none},         {"C:\\SCRN:", Device::none},
      {"NULLsolvarin.bbs", Device::none}, {"", Device::none},
  };
  for (const auto& [path, device] : cases) EXPECT_EQ(deviceNamed(path), device) << path;
}

TEST(PathsTest, UpperCasingTouchesAsciiLettersOnly) {
  EXPECT_EQ(upperCased("node1\\tribbs.sys \xe9z{"), "NODE1\\TRIBBS.SYS \xe9Z{");
  EXPECT_TRUE(equalIgnoringCase("Node1", "nODE1"));
  EXPECT_FALSE(equalIgnoringCase("\xe9", "\xc9"));
  EXPECT_FALSE(equalIgnoringCase("node", "node1"));
}

TEST(PathsTest, BothSlashesSeparateAndEmptyComponentsDrop) {
  const std::vector<std::string> expected{"C:", "TRIBBS", "node1", "tribbs.sys"};
  EXPECT_EQ(pathComponents("C:\\TRIBBS\\\\node1/tribbs.sys"), expected);
  EXPECT_EQ(pathComponents("/C:/TRIBBS/node1\\tribbs.sys/"), expected);
  EXPECT_TRUE(pathComponents("").empty());
}

TEST(PathsTest, ACaseInsensitiveMatchIsTheBytewiseSmallestInAnyOrder) {
  const std::vector<std::string> entries{"node1", "Node1", "NODE1x", "nOdE1", "other"};
  for (std::size_t start = 0; start < entries.size(); ++start) {
    std::optional<std::string> best;
    std::optional<std::string> none;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[(start + i) % entries.size()];
      keepSmallestMatch("NODE1", entry, best);
      keepSmallestMatch("missing", entry, none);
    }
    EXPECT_EQ(best, "Node1") << "listed from " << entries[start];
    EXPECT_EQ(none, std::nullopt) << "listed from " << entries[start];
  }
}

}  // namespace
}  // namespace solvarin
