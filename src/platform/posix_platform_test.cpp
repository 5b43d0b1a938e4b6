// The real platform layer in a scoped temporary folder: name matching, the codes
// of failures that a folder can stage, and reading and writing.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/day_number.h"
#include "platform/platform.h"
#include "run/run_error.h"

namespace solvarin {
namespace {

namespace fs = std::filesystem;

class PosixPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "solvarin-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  static void write(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }
  static std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string readAll(const std::string& path) {
    const FileHandle file = platform_->openForReading(path);
    std::string text;
    char buffer[7];
    while (const std::size_t count = platform_->readBytes(file, buffer, sizeof buffer)) {
      text.append(buffer, count);
    }
    platform_->closeFile(file);
    return text;
  }
  int openCode(const std::string& path, bool forWriting) {
    try {
      if (forWriting) platform_->createForWriting(path);
      else platform_->openForReading(path);
    } catch (const RunError& error) {
      return error.code;
    }
    return 0;
  }

  fs::path root_;
  fs::path previous_;
  std::unique_ptr<Platform> platform_ = makeSystemPlatform();
};

TEST_F(PosixPlatformTest, MatchesNamesIgnoringCase) {
  write("SOLVARIN.CFG", "upper");
  write("tribbs/node1/TriBBS.sys", "mixed");
  write("Exact/file", "exact");
  EXPECT_EQ(readAll("solvarin.cfg"), "upper");
  EXPECT_EQ(readAll("TRIBBS\\NODE1\\tribbs.sys"), "mixed");
  EXPECT_EQ(readAll(root_.string() + "/TRIBBS//Node1/TRIBBS.SYS"), "mixed");
  EXPECT_EQ(readAll("./exact/FILE"), "exact");
}

TEST_F(PosixPlatformTest, PrefersTheSpellingAsWrittenThenUpperCaseThenTheSmallest) {
  write("dir/name", "as written");
  write("dir/NAME", "upper");
  write("dir/Name", "mixed");
  write("dir/nAmE", "other");
  EXPECT_EQ(readAll("dir/name"), "as written");
  EXPECT_EQ(readAll("dir/NaMe"), "upper");
  fs::remove("dir/NAME");
  EXPECT_EQ(readAll("dir/NaMe"), "mixed");  // "Name" < "nAmE" bytewise
}

TEST_F(PosixPlatformTest, CreatesUnderTheUpperCasedNameOrOverwritesAMatch) {
  fs::create_directories("out");
  const FileHandle created = platform_->createForWriting("OUT\\solvarin.bbs");
  platform_->writeBytes(created, "new");
  platform_->closeFile(created);
  EXPECT_EQ(contentsOf("out/SOLVARIN.BBS"), "new");

  write("out2/Solvarin.Bbs", "old and longer");
  const FileHandle existing = platform_->createForWriting("out2/solvarin.bbs");
  platform_->writeBytes(existing, "second");
  platform_->closeFile(existing);
  EXPECT_EQ(contentsOf("out2/Solvarin.Bbs"), "second");
  EXPECT_FALSE(fs::exists("out2/SOLVARIN.BBS"));
}

TEST_F(PosixPlatformTest, FailuresHaveTheirCodes) {
  write("dir/file", "x");
  fs::create_directories("dir/sub");
  const std::string tooLong = "dir/" + std::string(300, 'n');
  struct CodeCase {
    const char* path;
    bool forWriting;
    int code;
  };
  const CodeCase cases[] = {
      {"dir/missing", false, 53},
      {"missing/file", false, 76},
      {"missing/file", true, 76},
      {"dir/file/inner", false, 76},  // a file where a directory was named
      {"dir/file/inner", true, 76},
      {"dir/sub", false, 75},  // a directory where a file was named
      {"dir/sub", true, 75},
      {"KYBD:", true, 75},
      {"SCRN:", false, 75},
      {tooLong.c_str(), false, 51},  // a name longer than the system allows
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(openCode(c.path, c.forWriting), c.code) << c.path << (c.forWriting ? " (create)" : "");
  }
}

TEST_F(PosixPlatformTest, TheNullDeviceReadsEmptyAndDiscards) {
  EXPECT_EQ(readAll("null:anything"), "");
  const FileHandle file = platform_->createForWriting("NULL:solvarin.bbs");
  platform_->writeBytes(file, "discarded");
  platform_->closeFile(file);
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(PosixPlatformTest, AFullDiskIsCode61) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", "SOLVARIN.BBS");
  const FileHandle file = platform_->createForWriting("solvarin.bbs");
  try {
    platform_->writeBytes(file, "x");
    ADD_FAILURE() << "no RunError";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, 61);
  }
  platform_->closeAllFiles();
}

TEST_F(PosixPlatformTest, TodayIsTheLocalDate) {
  // The local date is within a day of the UTC date, whatever the time zone.
  namespace chrono = std::chrono;
  const chrono::year_month_day utc{chrono::floor<chrono::days>(chrono::system_clock::now())};
  const CalendarDate local = platform_->today();
  const DateParts localParts{static_cast<float>(local.month), static_cast<float>(local.day),
                             static_cast<float>(local.year)};
  const DateParts utcParts{static_cast<float>(static_cast<unsigned>(utc.month())),
                           static_cast<float>(static_cast<unsigned>(utc.day())),
                           static_cast<float>(static_cast<int>(utc.year()))};
  EXPECT_LE(daysBetween(dayNumber(localParts), dayNumber(utcParts)), 1.0f);
}

}  // namespace
}  // namespace solvarin
