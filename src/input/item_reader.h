#pragma once

#include <cstddef>

#include "input/byte_source.h"
#include "platform/platform.h"
#include "text/text.h"

namespace solvarin {

// Reads an input file as a stream of items. An item is normally one line, but a
// comma ends it too; a double quote at its start quotes it up to the next double
// quote, commas and line ends included. A Ctrl-Z byte ends the file wherever it
// stands (see ByteSource). The reader only reads: the caller opened the file and closes it.
class ItemReader {
 public:
  // How long an item may grow, chosen by the caller for its file.
  enum class Length {
    // The board's rule: an item stops at 255 characters, and whatever follows,
    // its terminator included, is the start of the next item.
    cutAt255,
    // An item is read whole, up to the longest the build holds (kLongestItem: the
    // longest text, 32767 characters, or fewer on DOS); a longer one is run error
    // 15, found without reading more than one character past it.
    whole,
  };

  ItemReader(Platform& platform, FileHandle file, Length length = Length::cutAt255)
      : source_(platform, file), length_(length) {}

  // The next item; run error 62 when the file ends first.
  Text readItem();

 private:
  void skipSpaces();
  void takeUntilTerminator(Text& item, bool quoted, std::size_t maxLength);
  void readSeparator(bool afterQuote);

  ByteSource source_;
  Length length_;
};

}  // namespace solvarin
