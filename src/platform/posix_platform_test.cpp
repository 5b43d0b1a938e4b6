// What only the POSIX layer does: choosing among names that differ only in case,
// which a case-sensitive file system allows, and failures POSIX can stage.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/raised_code.h"
#include "support/system_platform_fixture.h"

namespace solvarin {
namespace {

using PosixPlatformTest = SystemPlatformTest;

TEST_F(PosixPlatformTest, PrefersTheSpellingAsWrittenThenUpperCaseThenTheSmallest) {
  write("dir/name", "as written");
  write("dir/NAME", "upper");
  write("dir/Name", "mixed");
  write("dir/nAmE", "other");
  EXPECT_EQ(readAll("dir/name"), "as written");
  EXPECT_EQ(readAll("dir/NaMe"), "upper");
  std::filesystem::remove("dir/NAME");
  EXPECT_EQ(readAll("dir/NaMe"), "mixed");  // "Name" < "nAmE" bytewise
}

// A name is found by trying its spellings in a large folder and by listing a small
// one: both find the same entry.
TEST_F(PosixPlatformTest, ALargeFolderAndASmallOneFindTheSameSpelling) {
  struct Row {
    const char* what;
    std::vector<std::string> onDisk;
    std::string asked;
    std::string found;  // the contents read, "" for no file
  };
  const Row rows[] = {
      {"the smallest of other spellings", {"tRIBBS.SYS", "Tribbs.sys", "tribbs.sys"}, "tribbs.Sys", "Tribbs.sys"},
      {"upper case first", {"TRIBBS.SYS", "Tribbs.sys"}, "tribbs.sys", "TRIBBS.SYS"},
      {"no spelling on disk", {"TRIBBS.SYS"}, "DOOR.SYS", ""},
      {"a short name", {"nOdE"}, "NoDe", "nOdE"},
  };
  std::filesystem::create_directories("large");
  for (int i = 0; i < 3000; ++i) write("large/padding-" + std::to_string(i), "");
  for (const Row& row : rows) {
    for (const char* folder : {"small", "large"}) {
      for (const std::string& name : row.onDisk) write(std::string(folder) + "/" + name, name);
      const std::optional<FileHandle> file = platform_->openIfPresent(std::string(folder) + "/" + row.asked);
      std::string text;
      if (file) {
        char buffer[16];
        text.assign(buffer, platform_->readBytes(*file, buffer, sizeof buffer));
        platform_->closeFile(*file);
      }
      EXPECT_EQ(text, row.found) << row.what << " in the " << folder << " folder";
      for (const std::string& name : row.onDisk) std::filesystem::remove(std::string(folder) + "/" + name);
    }
  }
}

// A folder listed once is not listed again while it stays as it was; a name added
// after the listing is found all the same.
TEST_F(PosixPlatformTest, ANameAddedAfterAFolderWasListedIsFound) {
  write("dir/first-of-them.txt", "first");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past the file system's time step
  EXPECT_EQ(readAll("DIR/FIRST-OF-THEM.TXT"), "first");
  write("dir/second-of-them.txt", "second");
  EXPECT_EQ(readAll("DIR/SECOND-OF-THEM.TXT"), "second");
  EXPECT_EQ(readAll("Dir/First-Of-Them.txt"), "first");
}

TEST_F(PosixPlatformTest, InspectingNamesTheEntriesThatMatchIgnoringCaseAndTheOneTaken) {
  write("Node/file", "mixed");
  write("NODE/file", "upper");
  write("node2/file", "only");
  const PathFacts facts = inspector_.inspectPath("node/FILE");
  ASSERT_EQ(facts.choices.size(), 1u);
  EXPECT_EQ(facts.choices[0].entries, (std::vector<std::string>{"NODE", "Node"}));
  EXPECT_EQ(facts.choices[0].chosen, "NODE");
  EXPECT_EQ(facts.found, "NODE/file");
  EXPECT_TRUE(inspector_.inspectPath("NODE2/file").choices.empty());
}

TEST_F(PosixPlatformTest, ANameLongerThanTheSystemAllowsIsCode51) {
  std::filesystem::create_directory("dir");
  EXPECT_EQ(openCode("dir/" + std::string(300, 'n'), false), 51);
  EXPECT_EQ(openCode(std::string(300, 'n') + "/file", true), 51);
}

TEST_F(PosixPlatformTest, AFullDiskIsCode61) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "SOLVARIN.BBS");
  const FileHandle file = platform_->createForWriting("solvarin.bbs");
  EXPECT_EQ(testing::raisedCode([&] { platform_->writeBytes(file, "x"); }), 61);
}

}  // namespace
}  // namespace solvarin
