// Standard output and error on the systems with a C library, through its stream, as the
// preview tool writes it too.

#include <cstdio>

#include "platform/standard_streams.h"

namespace solvarin {

bool writeStandardOutput(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

bool writeStandardError(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stderr) == text.size() && std::fflush(stderr) == 0;
}

}  // namespace solvarin
