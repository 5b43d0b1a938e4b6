// What only the POSIX layer does: choosing among names that differ only in case,
// which a case-sensitive file system allows, and failures POSIX can stage.

#include <filesystem>
#include <string>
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
