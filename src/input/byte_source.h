#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "build_constants.h"
#include "platform/platform.h"

namespace solvarin {

// The bytes of an open input file, for the readers of items and of lines. A Ctrl-Z
// byte ends the file wherever it stands, and once the end is reached it stays
// reached: nothing after the mark is ever read. The source only reads: the caller
// opened the file and closes it.
class ByteSource {
 public:
  static constexpr int kEnd = -1;
  static constexpr char kEndOfFileMark = '\x1A';
  // The two bytes that end a line, alone or in pairs and runs as each reader says.
  static constexpr char kCR = '\r';
  static constexpr char kLF = '\n';
  // The longest item or line the board's files hold: what follows is cut or carried
  // over, as each reader says.
  static constexpr std::size_t kBoardTextLength = 255;

  ByteSource(Platform& platform, FileHandle file) : platform_(platform), file_(file) {}

  // The next byte, or kEnd; it stays unread. Inline for a byte in the buffer: the
  // readers peek at every separator.
  int peek() {
    if (!ended_ && position_ < filled_ && buffer_[position_] != kEndOfFileMark) {
      return static_cast<unsigned char>(buffer_[position_]);
    }
    return peekBeyondBuffer();
  }
  void skip() { ++position_; }

  // The bytes read from the file and not yet taken, at least one unless peek() is
  // kEnd. They may hold the end-of-file mark: a reader stops at it and peeks.
  std::string_view buffered() const { return {buffer_.data() + position_, filled_ - position_}; }
  void take(std::size_t count) { position_ += count; }

 private:
  int peekBeyondBuffer();  // refills an emptied buffer; kEnd at the end or its mark

  Platform& platform_;
  FileHandle file_;
  // Bounded, so that a file of any size costs neither a read call per byte nor
  // memory in proportion to its size; on the heap, so that a run fits a small stack.
  using Buffer = std::array<char, kReadBufferBytes>;
  std::unique_ptr<Buffer> storage_ = std::make_unique_for_overwrite<Buffer>();
  Buffer& buffer_ = *storage_;  // filled by each read before it is looked at
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace solvarin
