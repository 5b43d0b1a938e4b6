#include "input/item_reader.h"

#include "run/run_error.h"

namespace solvarin {

namespace {

constexpr std::size_t kMaxItemLength = 255;
constexpr char kEndOfFileMark = '\x1A';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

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
  while (peek() == ' ') skip();
  if (peek() == kEnd) throw RunError{code::inputPastEnd};
  if (peek() == '"') {
    skip();
    return quotedItem();
  }
  return plainItem();
}

// Everything up to a comma or a line end, trailing blanks and inner quotes included.
Text ItemReader::plainItem() {
  Text item;
  for (int c = peek(); c != ',' && c != kCR && c != kLF; c = peek()) {
    if (c == kEnd) throw RunError{code::inputPastEnd};
    item += static_cast<char>(c);
    skip();
    // At the cap the item stops at once: what follows, terminator included, is the
    // start of the next item.
    if (item.size() == kMaxItemLength) return item;
  }
  readSeparator(false);
  return item;
}

Text ItemReader::quotedItem() {
  Text item;
  for (int c = peek(); c != '"'; c = peek()) {
    if (c == kEnd) throw RunError{code::inputPastEnd};
    item += static_cast<char>(c);
    skip();
    if (item.size() == kMaxItemLength) return item;
  }
  skip();  // the closing quote
  readSeparator(true);
  return item;
}

// Consumes what separates this item from the next: a comma; or a line end, which is
// a CR with every LF after it, or a LF with one CR or LF after it and every LF after
// that; after a closing quote, spaces and tabs before either. Any other byte starts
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
    const int next = peek();
    if (next == kCR || next == kLF) {
      skip();
      while (peek() == kLF) skip();
    }
  }
}

}  // namespace solvarin
