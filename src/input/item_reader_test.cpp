#include "input/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_error.h"
#include "platform/fake_platform.h"
#include "support/raised_code.h"

namespace solvarin {
namespace {

// Reads items until the reader raises; the run error must be 62 (input past end).
std::vector<std::string> itemsOf(const std::string& bytes, FakePlatform& platform,
                                 ItemReader::Length length = ItemReader::Length::cutAt255) {
  platform.addFile("in.txt", bytes);
  ItemReader reader(platform, platform.openForReading("in.txt"), length);
  std::vector<std::string> items;
  try {
    for (;;) items.push_back(reader.readItem());
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, 62) << "after " << items.size() << " items";
  }
  return items;
}

std::vector<std::string> itemsOf(const std::string& bytes) {
  FakePlatform platform;
  return itemsOf(bytes, platform);
}

struct ItemCase {
  const char* name;
  std::string input;
  std::vector<std::string> items;  // every item read before the file ran out
};

TEST(ItemReaderTest, SplitsItemsByTheBoardsRules) {
  const std::string a255(255, 'a');
  const std::string a300(300, 'a');
  const ItemCase cases[] = {
      {"comma splits a line", "Springfield, IL\r\n", {"Springfield", "IL"}},
      {"leading spaces dropped, trailing kept", "  TEST CALLER  \r\n", {"TEST CALLER  "}},
      {"empty line is an empty item", "\r\nX\r\n", {"", "X"}},
      {"leading tab is kept", "\tX\r\n", {"\tX"}},
      {"comma at once is an empty item", ",X\r\n", {"", "X"}},
      {"quoted item keeps commas; blanks and comma after it", "\"A, B\"  ,C\r\n", {"A, B", "C"}},
      {"quoted item keeps line ends and tabs", "\"A\r\n\tB\"\r\n", {"A\r\n\tB"}},
      {"text after the closing quote starts the next item", "\"A\"B\r\n", {"A", "B"}},
      {"tab after the closing quote is skipped", "\"A\"\t\r\nB\r\n", {"A", "B"}},
      {"two quotes end one item and start the next", "\"A\"\"B\"\r\n", {"A", "B"}},
      {"quote after a tab is plain text", "\t\"A,B\"\r\n", {"\t\"A", "B\""}},
      {"quote inside a plain item is plain text", "A\"B\r\n", {"A\"B"}},
      {"unclosed quote runs out", "\"A\r\n", {}},
      {"last line without a line end runs out", "A\r\nB", {"A"}},
      {"spaces alone at the end run out", "A\r\n   ", {"A"}},
      {"last quoted item needs no line end", "A\r\n\"B\"", {"A", "B"}},
      {"last line may end in a bare CR", "A\rB\r", {"A", "B"}},
      {"LF alone ends a line", "A\nB\n", {"A", "B"}},
      {"LF LF is two line ends", "A\n\nB\n", {"A", "", "B"}},
      {"LF LF LF is three line ends", "A\n\n\nB\n", {"A", "", "", "B"}},
      {"LF file with empty first lines", "\n\nC\nD\n", {"", "", "C", "D"}},
      {"CR LF LF is one line end", "A\r\n\nB\r\n", {"A", "B"}},
      {"CR LF CR LF is two line ends", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"CR CR is two line ends", "A\r\rB\r", {"A", "", "B"}},
      {"LF CR is one line end", "A\n\rB\n", {"A", "B"}},
      {"LF LF CR: one line end, then an empty item", "A\n\n\rB\n", {"A", "", "B"}},
      {"CR CR LF: one line end, then an empty item", "A\r\r\nB\n", {"A", "", "B"}},
      {"LF CR LF LF is one line end", "A\n\r\n\nB\n", {"A", "B"}},
      {"LF after a closing quote ends the line alone", "\"A\"\n\nB\n", {"A", "", "B"}},
      {"300 characters give 255 and the rest", a300 + "\r\n", {a255, std::string(45, 'a')}},
      {"255 characters then the line end as an empty item", a255 + "\r\n", {a255, ""}},
      {"255 characters with no line end are complete", a255, {a255}},
      {"quoted 255 characters leave the closing quote to open the next item",
       "\"" + a255 + "\"X\",Y\r\n",
       {a255, "X", "Y"}},
      {"Ctrl-Z ends the file", "A\r\nB\x1A\r\nC\r\n", {"A"}},
      {"Ctrl-Z ends the file inside a quoted item", "\"A\x1A\"\r\n", {}},
      {"Ctrl-Z after a line end",
       "A\r\n\x1A"
       "B\r\n",
       {"A"}},
      {"bytes are not translated", "\xE9t\xE9\r\n", {"\xE9t\xE9"}},
      {"empty file", "", {}},
  };
  for (const ItemCase& c : cases) {
    EXPECT_EQ(itemsOf(c.input), c.items) << c.name;
  }
}

struct WholeCase {
  const char* name;
  std::string input;
  std::vector<std::string> items;
};

TEST(ItemReaderTest, WholeItemsHaveNoCapUpToTheLongestText) {
  const std::string a255(255, 'a');
  const std::string a256(256, 'a');
  const std::string a600(600, 'a');
  const std::string a32767(32767, 'a');
  const WholeCase cases[] = {
      {"255 characters and no empty item after", a255 + "\r\nB\r\n", {a255, "B"}},
      {"256 characters", a256 + "\r\nB\r\n", {a256, "B"}},
      {"600 characters", a600 + "\nB\n", {a600, "B"}},
      {"600 characters quoted", "\"" + a600 + "\",B\r\n", {a600, "B"}},
      {"the longest text", a32767 + "\r\n", {a32767}},
      {"the line rules are the same", "\n\nC\r\n\nD,E\r", {"", "", "C", "D", "E"}},
  };
  for (const WholeCase& c : cases) {
    FakePlatform platform;
    EXPECT_EQ(itemsOf(c.input, platform, ItemReader::Length::whole), c.items) << c.name;
  }
}

TEST(ItemReaderTest, AWholeItemPastTheLongestTextIsCode15) {
  const std::string a32768(32768, 'a');
  const std::string a100000(100000, 'a');
  for (const std::string& input : {a32768 + "\r\n", "\"" + a32768 + "\"\r\n", "B\r\n" + a100000}) {
    FakePlatform platform;
    platform.addFile("in.txt", input);
    ItemReader reader(platform, platform.openForReading("in.txt"), ItemReader::Length::whole);
    EXPECT_EQ(testing::raisedCode([&] {
                for (;;) reader.readItem();
              }),
              15)
        << input.size() << " bytes";
  }
}

TEST(ItemReaderTest, ReadsAcrossTheBufferInFewCalls) {
  FakePlatform platform;
  const std::string spaces(100000, ' ');
  const std::string name(200, 'n');
  const std::vector<std::string> expected{name, "Z"};
  EXPECT_EQ(itemsOf(spaces + name + "\r\n" + spaces + "Z\r\n", platform), expected);
  EXPECT_LT(platform.readCalls, 20u);
}

TEST(ItemReaderTest, NothingAfterCtrlZIsRead) {
  FakePlatform platform;
  // The reader stops at the mark: it does not read on to the end of the file.
  const std::string tail(100000, 'x');
  EXPECT_EQ(itemsOf("A\r\n\x1A" + tail, platform), std::vector<std::string>{"A"});
  EXPECT_EQ(platform.readCalls, 1u);
}

TEST(ItemReaderTest, AReadFailureKeepsItsCode) {
  FakePlatform platform;
  platform.addFile("in.txt", "A\r\nB\r\n");
  // The line end of A is followed by one more byte, so A reads whole.
  platform.failRead("in.txt", 72, 4);
  ItemReader reader(platform, platform.openForReading("in.txt"));
  EXPECT_EQ(reader.readItem(), "A");
  EXPECT_EQ(testing::raisedCode([&] { reader.readItem(); }), 72);
}

}  // namespace
}  // namespace solvarin
