#include "input/byte_source.h"

namespace solvarin {

int ByteSource::peekBeyondBuffer() {
  if (ended_) return kEnd;
  if (position_ == filled_) {
    filled_ = platform_.readBytes(file_, buffer_.data(), buffer_.size());
    position_ = 0;
    if (filled_ == 0) ended_ = true;
  }
  if (ended_ || buffer_[position_] == kEndOfFileMark) {
    ended_ = true;
    return kEnd;
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

}  // namespace solvarin
