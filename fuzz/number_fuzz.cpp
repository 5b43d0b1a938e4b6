// The number rules: numericValue reads any text without failing, and the text that
// numberText writes for a finite single reads back as exactly that single.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static_cast<void>(solvarin::numericValue(text));

  if (size < sizeof(float)) return 0;
  float x = 0;
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return 0;
  const float back = solvarin::numericValue(solvarin::numberText(x));
  if (back != x) std::abort();  // -0 reads back as 0, which compares equal
  return 0;
}
