#include "platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace solvarin {
namespace {

TEST(PathsTest, DeviceNamesAreTheFirstFiveCharactersInAnyCase) {
  const std::pair<const char*, Device> cases[] = {
      {"SCRN:", Device::screen},
      {"scrn:solvarin.bbs", Device::screen},
      {"NULL:", Device::nullDevice},
      {"Kybd:tribbs.sys", Device::keyboard},
      {"LPT1:", Device::lpt1},
      {"lpt2:", Device::lpt2},
      {"LPT3:x", Device::lpt3},
      {"COM1:", Device::com1},
      {"COM2:", Device::com2},
      {"COM3:", Device::none},
      {"LPT4:", Device::none},
      {"SCRN", Device::none},
      {" SCRN:", Device::none},
      {"C:\\SCRN:", Device::none},
      {"NULLsolvarin.bbs", Device::none},
      {"", Device::none},
  };
  for (const auto& [path, device] : cases) EXPECT_EQ(deviceNamed(path), device) << path;
}

TEST(PathsTest, EachDeviceAndDirectionHasOneUse) {
  using namespace std::string_literals;
  using Kind = PathOpening::Kind;
  constexpr Direction r = Direction::reading;
  constexpr Direction w = Direction::writing;
  struct UseCase {
    std::string path;
    Direction direction;
    Kind kind;
    int code;
    std::string posixName;
    std::string windowsName;
  };
  const UseCase cases[] = {
      {"node1/TRIBBS.SYS", r, Kind::file, 0, "", ""},
      {"node1/SOLVARIN.BBS", w, Kind::file, 0, "", ""},
      {"kybd:TRIBBS.SYS", r, Kind::standardInput, 0, "", ""},
      {"KYBD:SOLVARIN.BBS", w, Kind::refused, 75, "", ""},
      {"SCRN:TRIBBS.SYS", r, Kind::refused, 75, "", ""},
      {"Scrn:SOLVARIN.BBS", w, Kind::standardOutput, 0, "", ""},
      {"NULL:", r, Kind::systemDevice, 0, "/dev/null", "NUL"},
      {"null:SOLVARIN.BBS", w, Kind::systemDevice, 0, "/dev/null", "NUL"},
      {"LPT1:", w, Kind::systemDevice, 0, "/dev/lp0", "\\\\.\\LPT1"},
      {"LPT2:", r, Kind::systemDevice, 0, "/dev/lp1", "\\\\.\\LPT2"},
      {"LPT3:", w, Kind::systemDevice, 0, "/dev/lp2", "\\\\.\\LPT3"},
      {"COM1:", r, Kind::systemDevice, 0, "/dev/ttyS0", "\\\\.\\COM1"},
      {"com2:", w, Kind::systemDevice, 0, "/dev/ttyS1", "\\\\.\\COM2"},
      {"node1/TRIBBS.SYS\0/SOLVARIN.BBS"s, w, Kind::refused, 51, "", ""},
      {"node1/\0/TRIBBS.SYS"s, r, Kind::refused, 51, "", ""},
      {"SCRN:\0"s, w, Kind::refused, 51, "", ""},
  };
  const auto name = [](const char* systemName) { return std::string(systemName ? systemName : ""); };
  for (const UseCase& c : cases) {
    const std::string row = c.path + (c.direction == r ? " (read)" : " (write)");
    const PathOpening posix = pathOpening(c.path, c.direction, HostSystem::posix);
    const PathOpening windows = pathOpening(c.path, c.direction, HostSystem::windows);
    EXPECT_EQ(posix.kind, c.kind) << row;
    EXPECT_EQ(windows.kind, c.kind) << row;
    EXPECT_EQ(posix.code, c.code) << row;
    EXPECT_EQ(windows.code, c.code) << row;
    EXPECT_EQ(name(posix.systemName), c.posixName) << row;
    EXPECT_EQ(name(windows.systemName), c.windowsName) << row;
  }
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

TEST(PathsTest, TheSpellingsOfANameComeInByteOrderAndAreEveryMatch) {
  for (const std::string name : {"Tribbs.Sys", "a1b", "node-1", "12.3", ""}) {
    const std::uint64_t count = std::uint64_t{1} << letterCount(name);
    std::vector<std::string> spellings;
    for (std::uint64_t variant = 0; variant < count; ++variant) spellings.push_back(caseVariant(name, variant));
    EXPECT_TRUE(std::is_sorted(spellings.begin(), spellings.end())) << name;
    EXPECT_EQ(std::adjacent_find(spellings.begin(), spellings.end()), spellings.end()) << name;
    EXPECT_EQ(spellings.front(), upperCased(name));
    for (const std::string& spelling : spellings) EXPECT_TRUE(equalIgnoringCase(spelling, name)) << spelling;
    EXPECT_NE(std::find(spellings.begin(), spellings.end(), name), spellings.end()) << name;
  }
  EXPECT_EQ(letterCount("Tribbs.Sys"), 9u);
  EXPECT_EQ(caseVariant("a1b", 1), "A1b");
  EXPECT_EQ(caseVariant("a1b", 2), "a1B");
}

}  // namespace
}  // namespace solvarin
