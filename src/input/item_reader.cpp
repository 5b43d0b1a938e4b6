#include "input/item_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cstdint>
#include <cstring>

#include "base/run_error.h"

namespace solvarin {

namespace {

constexpr std::size_t kBoardItemLength = 255;
constexpr std::size_t kLongestText = 32767;
constexpr char kEndOfFileMark = '\x1A';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

// The bytes that end an item, besides the end of the file: a Ctrl-Z ends both kinds.
constexpr std::array<bool, 256> endingBytes(std::string_view terminators) {
  std::array<bool, 256> ends{};
  ends[static_cast<unsigned char>(kEndOfFileMark)] = true;
  for (const char c : terminators) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}
constexpr std::array<bool, 256> kEndsPlain = endingBytes(",\r\n");
constexpr std::array<bool, 256> kEndsQuoted = endingBytes("\"");

}  // namespace

int ItemReader::peek() {
  if (ended_) return kEnd;
  if (position_ == filled_) {
    filled_ = platform_.readBytes(file_, buffer_.data(), buffer_.size());
    position_ = 0;
    if (filled_ == 0) ended_ = true;
  }
  // Once the end is reached it stays reached: nothing after a Ctrl-Z is ever read.
  if (ended_ || buffer_[position_] == kEndOfFileMark) {
    ended_ = true;
    return kEnd;
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

Text ItemReader::readItem() {
  skipSpaces();
  if (peek() == kEnd) throw RunError{code::inputPastEnd};
  const bool quoted = peek() == '"';
  if (quoted) skip();
  // A whole item is taken up to one character past the longest text, which tells a
  // text too long without holding more of it.
  const std::size_t maxLength = length_ == Length::cutAt255 ? kBoardItemLength : kLongestText + 1;
  Text item;
  takeUntilTerminator(item, quoted, maxLength);
  if (item.size() == maxLength) {
    if (length_ == Length::whole) throw RunError{code::textTooLong};
    // At the cap the item stops at once: what follows, terminator included, is the
    // start of the next item.
    return item;
  }
  if (peek() == kEnd) throw RunError{code::inputPastEnd};
  if (quoted) skip();  // the closing quote
  readSeparator(quoted);
  return item;
}

// Only spaces: tabs and line ends are part of an item. Eight bytes are compared
// at a time, so that a file of leading spaces costs little more than reading it.
void ItemReader::skipSpaces() {
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
  while (peek() == ' ') {
    const char* next = buffer_.data() + position_;
    const char* const end = buffer_.data() + filled_;
    std::uint64_t word = 0;
    while (end - next >= 8 && (std::memcpy(&word, next, 8), word == kEightSpaces)) next += 8;
    while (next != end && *next == ' ') ++next;
    position_ = static_cast<std::size_t>(next - buffer_.data());
  }
}

// Moves bytes into the item up to its terminator (a double quote for a quoted item;
// a comma, CR or LF for a plain one), the end of the file, or maxLength,
// taking whole runs of the buffer at a time. The terminator stays unread.
void ItemReader::takeUntilTerminator(Text& item, bool quoted, std::size_t maxLength) {
  const std::array<bool, 256>& ends = quoted ? kEndsQuoted : kEndsPlain;
  const auto isEnd = [&ends](char c) { return ends[static_cast<unsigned char>(c)]; };
  while (item.size() < maxLength && peek() != kEnd) {
    const char* const begin = buffer_.data() + position_;
    const std::size_t room = std::min(filled_ - position_, maxLength - item.size());
    const char* const stop = std::find_if(begin, begin + room, isEnd);
    item.append(begin, stop);
    position_ += static_cast<std::size_t>(stop - begin);
    if (stop != begin + room) return;
  }
}

// Consumes what separates this item from the next: a comma; or a line end, which is
// a CR with every LF after it, or a LF alone, or a LF and a CR with every LF after
// that; after a closing quote, spaces and tabs before either. So in a LF file each
// LF ends a line and an empty line is an empty item, while CR LF, CR LF LF and
// LF CR LF each stay one line end. Any other byte starts
// the next item. The file may end here: the item is complete all the same.
void ItemReader::readSeparator(bool afterQuote) {
  int c = peek();
  while (afterQuote && (c == ' ' || c == '\t')) {
    skip();
    c = peek();
  }
  if (c == ',') {
    skip();
  } else if (c == kCR) {
    skip();
    while (peek() == kLF) skip();
  } else if (c == kLF) {
    skip();
    if (peek() == kCR) {
      skip();
      while (peek() == kLF) skip();
    }
  }
}

}  // namespace solvarin
