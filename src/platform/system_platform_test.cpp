// The real platform layer of whichever system this is, in a scoped temporary folder:
// name matching, the codes of failures a folder can stage, devices, the clock.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/raised_code.h"
#include "support/system_platform_fixture.h"

namespace solvarin {
namespace {

TEST_F(SystemPlatformTest, FindsNamesInAnyCaseAndWithEitherSeparator) {
  write("SOLVARIN.CFG", "upper");
  write("tribbs/node1/TriBBS.sys", "mixed");
  EXPECT_EQ(readAll("solvarin.cfg"), "upper");
  EXPECT_EQ(readAll("TRIBBS\\NODE1\\tribbs.sys"), "mixed");
  EXPECT_EQ(readAll("tribbs/Node1/TRIBBS.SYS"), "mixed");
  EXPECT_EQ(readAll(root_.string() + "/TRIBBS//Node1\\TRIBBS.SYS"), "mixed");
}

TEST_F(SystemPlatformTest, CreatesUnderTheUpperCasedNameOrOverwritesAMatch) {
  std::filesystem::create_directories("out");
  create("OUT\\solvarin.bbs", "new");
  EXPECT_EQ(contentsOf("out/SOLVARIN.BBS"), "new");
  // Listing the folder shows the name it was created under.
  EXPECT_EQ(std::filesystem::directory_iterator("out")->path().filename(), "SOLVARIN.BBS");

  write("out2/Solvarin.Bbs", "old and longer");
  create("out2/solvarin.bbs", "second");
  EXPECT_EQ(std::filesystem::directory_iterator("out2")->path().filename(), "Solvarin.Bbs");
  EXPECT_EQ(contentsOf("out2/Solvarin.Bbs"), "second");
}

TEST_F(SystemPlatformTest, FailuresHaveTheirCodes) {
  write("dir/file", "x");
  std::filesystem::create_directories("dir/sub");
  struct CodeCase {
    const char* path;
    bool forWriting;
    int code;
  };
  const CodeCase cases[] = {
      {"dir/missing", false, 53},   {"missing/file", false, 76},
      {"missing/file", true, 76},   {"dir/file/inner", false, 76},  // a file where a directory was named
      {"dir/file/inner", true, 76}, {"dir/sub", false, 75},         // a directory where a file was named
      {"dir/sub", true, 75},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(openCode(c.path, c.forWriting), c.code) << c.path << (c.forWriting ? " (create)" : "");
  }
}

// A handle that is not open reaches the error trap as a run error like any other.
TEST_F(SystemPlatformTest, AHandleThatIsNotOpenIsARunError) {
  write("in.txt", "x");
  const FileHandle file = platform_->openForReading("in.txt");
  platform_->closeFile(file);
  char byte = 0;
  EXPECT_EQ(testing::raisedCode([&] { platform_->readBytes(file, &byte, 1); }), 51);
  EXPECT_EQ(testing::raisedCode([&] { platform_->writeBytes(file, "x"); }), 51);
  EXPECT_EQ(testing::raisedCode([&] { platform_->readBytes(FileHandle{99}, &byte, 1); }), 51);
  EXPECT_EQ(testing::raisedCode([&] { platform_->closeFile(FileHandle{-1}); }), 51);
}

// Inspecting a path says what creating it would do, and changes nothing.
TEST_F(SystemPlatformTest, InspectingAPathForeseesItsCreateAndCreatesNothing) {
  write("dir/Old.Bbs", "x");
  std::filesystem::create_directories("dir/sub");
  struct InspectCase {
    const char* path;
    PathFacts::Kind kind;
    const char* found;  // as spelled on disk, after the temporary folder
  };
  const InspectCase cases[] = {
      {"DIR/old.bbs", PathFacts::Kind::existingFile, "dir/Old.Bbs"},
      {"dir\\new.bbs", PathFacts::Kind::newFile, "dir/NEW.BBS"},
      {"dir/sub", PathFacts::Kind::directory, "dir/sub"},
      {"dir/missing/new.bbs", PathFacts::Kind::missingFolder, "dir/"},
      {"dir/Old.Bbs/new.bbs", PathFacts::Kind::missingFolder, "dir/"},
  };
  const auto listing = [] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) names.push_back(entry.path().string());
    return names;
  };
  const std::vector<std::string> before = listing();
  std::vector<PathFacts> inspected;
  for (const InspectCase& c : cases) inspected.push_back(inspector_.inspectPath(root_.string() + "/" + c.path));
  EXPECT_EQ(listing(), before);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const InspectCase& c = cases[i];
    const PathFacts& facts = inspected[i];
    EXPECT_EQ(facts.kind, c.kind) << c.path;
    std::string found = facts.found.substr(std::min(facts.found.size(), root_.string().size() + 1));
    std::replace(found.begin(), found.end(), '\\', '/');
    EXPECT_EQ(found, c.found) << c.path << ": " << facts.found;
    EXPECT_EQ(facts.createCode != 0, !facts.reason.empty()) << c.path << ": " << facts.reason;
    EXPECT_EQ(facts.createCode, openCode(root_.string() + "/" + c.path, true)) << c.path;
  }
  const std::string withNul("new\0", 4);
  for (const std::string& path : {std::string("KYBD:"), std::string("NULL:x"), std::string("SCRN:"), withNul}) {
    const PathFacts facts = inspector_.inspectPath(path);
    EXPECT_EQ(facts.kind, path == withNul ? PathFacts::Kind::refused : PathFacts::Kind::device) << path;
    EXPECT_EQ(facts.createCode, openCode(path, true)) << path;
  }
  EXPECT_FALSE(std::filesystem::exists("new"));
}

TEST_F(SystemPlatformTest, APathHoldingANulIsCode51AndTouchesNothing) {
  write("node1/tribbs.sys", "drop file");
  const std::string cut = std::string("node1/tribbs.sys\0", 17);
  EXPECT_EQ(openCode(cut + "/SOLVARIN.BBS", true), 51);
  EXPECT_EQ(openCode(cut, false), 51);
  EXPECT_EQ(openCode(std::string("new\0", 4), true), 51);
  EXPECT_EQ(contentsOf("node1/tribbs.sys"), "drop file");
  EXPECT_FALSE(std::filesystem::exists("new"));
}

// Only a missing file in a folder that is there is answered as nothing.
TEST_F(SystemPlatformTest, OpeningIfPresentAnswersAMissingFileAsNothing) {
  write("node1/TRIBBS.SYS", "drop file");
  const std::optional<FileHandle> present = platform_->openIfPresent("node1/tribbs.sys");
  ASSERT_TRUE(present.has_value());
  char byte = 0;
  EXPECT_EQ(platform_->readBytes(*present, &byte, 1), 1u);
  EXPECT_EQ(byte, 'd');
  EXPECT_FALSE(platform_->openIfPresent("node1/DOOR.SYS").has_value());
  EXPECT_EQ(testing::raisedCode([&] { platform_->openIfPresent("node2/TRIBBS.SYS"); }), 76);
  EXPECT_EQ(testing::raisedCode([&] { platform_->openForReading("node1/DOOR.SYS"); }), 53);
}

// Only a regular file has a time; the later of two files has the larger seconds.
TEST_F(SystemPlatformTest, WrittenAtGivesARegularFilesTimeAndNothingElse) {
  write("node1/TRIBBS.SYS", "older");
  write("node1/DOOR.SYS", "newer");
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time("node1/TRIBBS.SYS", now - std::chrono::hours(72));
  std::filesystem::last_write_time("node1/DOOR.SYS", now);
  const std::optional<FileTime> tribbs = platform_->writtenAt("NODE1/tribbs.sys");
  const std::optional<FileTime> door = platform_->writtenAt("node1/door.sys");
  ASSERT_TRUE(tribbs.has_value());
  ASSERT_TRUE(door.has_value());
  EXPECT_NEAR(static_cast<double>(door->seconds - tribbs->seconds), 72.0 * 3600, 2.0);
  EXPECT_EQ(door->date.year, platform_->today().year);
  for (const char* path : {"node1", "node1/missing.sys", "node2/TRIBBS.SYS", "NULL:", "SCRN:"}) {
    EXPECT_FALSE(platform_->writtenAt(path).has_value()) << path;
  }
  EXPECT_FALSE(std::filesystem::exists("node2"));
  EXPECT_FALSE(std::filesystem::exists("node1/missing.sys"));
}

TEST_F(SystemPlatformTest, TheNullDeviceReadsEmptyAndDiscards) {
  EXPECT_EQ(readAll("null:anything"), "");
  create("NULL:solvarin.bbs", "discarded");
  EXPECT_TRUE(std::filesystem::is_empty(root_));
}

TEST_F(SystemPlatformTest, TodayIsTheLocalDate) {
  // The local date is within a day of the UTC date, whatever the time zone.
  namespace chrono = std::chrono;
  const chrono::year_month_day utc{chrono::floor<chrono::days>(chrono::system_clock::now())};
  const CalendarDate local = platform_->today();
  const chrono::sys_days localDay{chrono::year{local.year} / local.month / local.day};
  const chrono::days apart = localDay - chrono::sys_days{utc};
  EXPECT_LE(apart.count(), 1) << local.year << "-" << local.month << "-" << local.day;
  EXPECT_GE(apart.count(), -1) << local.year << "-" << local.month << "-" << local.day;
}

}  // namespace
}  // namespace solvarin
