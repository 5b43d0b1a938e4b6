#pragma once

#include <optional>

#include "input/byte_source.h"
#include "platform/platform.h"
#include "text/text.h"

namespace solvarin {

// Reads a file as lines, for DOOR.SYS, whose fields hold commas and so must not be
// split into items. A line ends at CR LF, LF or a bare CR; a Ctrl-Z ends the file
// wherever it stands (see ByteSource). The reader only reads: the caller opened the
// file and closes it.
class LineReader {
 public:
  LineReader(Platform& platform, FileHandle file) : source_(platform, file) {}

  // The next line without its line end, cut at 255 characters (the rest of the line
  // is passed over); nothing once the file has ended. A last line without a line end
  // is a line; a file that ends right after a line end has no empty line after it.
  std::optional<Text> readLine();

 private:
  ByteSource source_;
};

}  // namespace solvarin
