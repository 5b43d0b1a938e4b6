#include "input/item_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/run_error.h"

namespace solvarin {

namespace {

constexpr char kCR = ByteSource::kCR;
constexpr char kLF = ByteSource::kLF;

// The bytes that end an item, besides the end of the file, one bit for each kind
// of item: a Ctrl-Z ends both.
constexpr std::uint8_t kEndsPlain = 1;
constexpr std::uint8_t kEndsQuoted = 2;
constexpr std::array<std::uint8_t, 256> endingBytes() {
  std::array<std::uint8_t, 256> ends{};
  ends[static_cast<unsigned char>(ByteSource::kEndOfFileMark)] = kEndsPlain | kEndsQuoted;
  for (const char c : {',', kCR, kLF}) ends[static_cast<unsigned char>(c)] = kEndsPlain;
  ends['"'] = kEndsQuoted;
  return ends;
}
constexpr std::array<std::uint8_t, 256> kEnds = endingBytes();

}  // namespace

Text ItemReader::readItem() {
  skipSpaces();
  if (source_.peek() == ByteSource::kEnd) raiseRunError(RunError{code::inputPastEnd});
  const bool quoted = source_.peek() == '"';
  if (quoted) source_.skip();
  // A whole item is taken up to one character past the longest text, which tells a
  // text too long without holding more of it.
  const std::size_t maxLength = length_ == Length::cutAt255 ? ByteSource::kBoardTextLength : kLongestItem + 1;
  Text item;
  takeUntilTerminator(item, quoted, maxLength);
  if (item.size() == maxLength) {
    if (length_ == Length::whole) raiseRunError(RunError{code::textTooLong});
    // At the cap the item stops at once: what follows, terminator included, is the
    // start of the next item.
    return item;
  }
  if (source_.peek() == ByteSource::kEnd) raiseRunError(RunError{code::inputPastEnd});
  if (quoted) source_.skip();  // the closing quote
  readSeparator(quoted);
  return item;
}

// Only spaces: tabs and line ends are part of an item. Eight bytes are compared
// at a time, so that a file of leading spaces costs little more than reading it.
void ItemReader::skipSpaces() {
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
  while (source_.peek() == ' ') {
    const std::string_view run = source_.buffered();
    const char* next = run.data();
    const char* const end = run.data() + run.size();
    std::uint64_t word = 0;
    while (end - next >= 8 && (std::memcpy(&word, next, 8), word == kEightSpaces)) next += 8;
    while (next != end && *next == ' ') ++next;
    source_.take(static_cast<std::size_t>(next - run.data()));
  }
}

// Moves bytes into the item up to its terminator (a double quote for a quoted item;
// a comma, CR or LF for a plain one), the end of the file, or maxLength,
// taking whole runs of the buffer at a time. The terminator stays unread.
void ItemReader::takeUntilTerminator(Text& item, bool quoted, std::size_t maxLength) {
  const std::uint8_t kind = quoted ? kEndsQuoted : kEndsPlain;
  const auto isEnd = [kind](char c) { return (kEnds[static_cast<unsigned char>(c)] & kind) != 0; };
  while (item.size() < maxLength && source_.peek() != ByteSource::kEnd) {
    const std::string_view run = source_.buffered();
    const std::size_t room = std::min(run.size(), maxLength - item.size());
    const char* stop = run.data();
    while (stop != run.data() + room && !isEnd(*stop)) ++stop;
    item.append(run.data(), stop);
    source_.take(static_cast<std::size_t>(stop - run.data()));
    if (stop != run.data() + room) return;
  }
}

// Consumes what separates this item from the next: a comma; or a line end, which is
// a CR with every LF after it, or a LF alone, or a LF and a CR with every LF after
// that; after a closing quote, spaces and tabs before either. So in a LF file each
// LF ends a line and an empty line is an empty item, while CR LF, CR LF LF and
// LF CR LF each stay one line end. Any other byte starts
// the next item. The file may end here: the item is complete all the same.
void ItemReader::readSeparator(bool afterQuote) {
  int c = source_.peek();
  while (afterQuote && (c == ' ' || c == '\t')) {
    source_.skip();
    c = source_.peek();
  }
  if (c == ',') {
    source_.skip();
  } else if (c == kCR) {
    source_.skip();
    while (source_.peek() == kLF) source_.skip();
  } else if (c == kLF) {
    source_.skip();
    if (source_.peek() == kCR) {
      source_.skip();
      while (source_.peek() == kLF) source_.skip();
    }
  }
}

}  // namespace solvarin
