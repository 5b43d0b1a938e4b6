#include "input/byte_source.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace solvarin {
namespace {

// Everything the source gives, taken a buffered run at a time.
std::string drain(ByteSource& source) {
  std::string bytes;
  while (source.peek() != ByteSource::kEnd) {
    const std::string_view run = source.buffered();
    const std::size_t mark = run.find(ByteSource::kEndOfFileMark);
    const std::string_view taken = run.substr(0, mark);
    bytes += taken;
    source.take(taken.size());
  }
  return bytes;
}

TEST(ByteSourceTest, GivesTheFileUpToItsEndOfFileMark) {
  const std::string large(200000, 'x');
  const struct {
    const char* name;
    std::string contents;
    std::string expected;
  } cases[] = {
      {"empty file", "", ""},
      {"whole file", "AB\r\n", "AB\r\n"},
      {"mark ends the file",
       "AB\x1A"
       "CD",
       "AB"},
      {"mark first",
       "\x1A"
       "AB",
       ""},
      {"runs across several reads",
       large + "\x1A"
               "tail",
       large},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    platform.addFile("in.txt", c.contents);
    ByteSource source(platform, platform.openForReading("in.txt"));
    EXPECT_EQ(drain(source), c.expected) << c.name;
    // Once ended, it stays ended: nothing after the mark is read.
    source.skip();
    EXPECT_EQ(source.peek(), ByteSource::kEnd) << c.name;
  }
}

}  // namespace
}  // namespace solvarin
