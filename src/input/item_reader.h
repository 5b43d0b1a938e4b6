#pragma once

#include <array>
#include <cstddef>

#include "platform/platform.h"
#include "text/text.h"

namespace solvarin {

// Reads an input file as a stream of items. An item is normally one line, but a
// comma ends it too; a double quote at its start quotes it up to the next double
// quote, commas and line ends included. A Ctrl-Z byte ends the file wherever it
// stands. The reader only reads: the caller opened the file and closes it.
class ItemReader {
 public:
  // How long an item may grow, chosen by the caller for its file.
  enum class Length {
    // The board's rule: an item stops at 255 characters, and whatever follows,
    // its terminator included, is the start of the next item.
    cutAt255,
    // An item is read whole, up to the longest text (32767 characters); a longer
    // one is run error 15, found without reading more than one character past it.
    whole,
  };

  ItemReader(Platform& platform, FileHandle file, Length length = Length::cutAt255)
      : platform_(platform), file_(file), length_(length) {}

  // The next item; run error 62 when the file ends first.
  Text readItem();

 private:
  static constexpr int kEnd = -1;

  int peek();  // the next byte, or kEnd; it stays unread
  void skip() { ++position_; }
  void skipSpaces();
  void takeUntilTerminator(Text& item, bool quoted, std::size_t maxLength);
  void readSeparator(bool afterQuote);

  Platform& platform_;
  FileHandle file_;
  Length length_;
  // Bounded, so that a file of any size costs neither a read call per byte nor
  // memory in proportion to its size.
  std::array<char, std::size_t{64} * 1024> buffer_;  // filled by each read before it is looked at
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace solvarin
