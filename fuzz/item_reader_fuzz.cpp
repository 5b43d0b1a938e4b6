// Arbitrary bytes read item by item until the file runs out. What must always hold:
// every item is at most 255 characters and holds no Ctrl-Z, reading ends, running
// out is run error 62 and nothing else, and nothing after the first Ctrl-Z counts:
// the bytes before it give exactly the same items and the same end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/item_reader.h"
#include "platform/fake_platform.h"
#include "base/run_error.h"

namespace {

struct Reading {
  std::vector<std::string> items;
  int code;
};

Reading readAll(const std::string& bytes) {
  solvarin::FakePlatform platform;
  platform.addFile("in.txt", bytes);
  solvarin::ItemReader reader(platform, platform.openForReading("in.txt"));
  Reading reading{{}, 0};
  try {
    // Every item consumes at least one byte, or the file has run out.
    for (std::size_t i = 0; i <= bytes.size() + 1; ++i) reading.items.push_back(reader.readItem());
    std::abort();  // reading did not end
  } catch (const solvarin::RunError& error) {
    reading.code = error.code;
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Reading whole = readAll(bytes);
  if (whole.code != solvarin::code::inputPastEnd) std::abort();
  for (const std::string& item : whole.items) {
    if (item.size() > 255 || item.find('\x1A') != std::string::npos) std::abort();
  }
  const std::size_t mark = bytes.find('\x1A');
  if (mark != std::string::npos) {
    const Reading before = readAll(bytes.substr(0, mark));
    if (before.items != whole.items || before.code != whole.code) std::abort();
  }
  return 0;
}
