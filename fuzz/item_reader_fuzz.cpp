// Arbitrary bytes read item by item until the file runs out, by both length rules.
// What must always hold: reading ends; no item holds a Ctrl-Z; nothing after the
// first Ctrl-Z counts: the bytes before it give exactly the same items and the same
// end. Items cut at 255 are at most 255 characters, and running out is run error 62
// and nothing else. Whole items are at most 32767 characters, the end is 62 or 15
// (too long), and where no item reached the cut both rules read the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "input/item_reader.h"
#include "platform/fake_platform.h"

namespace {

using Length = solvarin::ItemReader::Length;

struct Reading {
  std::vector<std::string> items;
  int code;
  bool operator==(const Reading&) const = default;
};

Reading readAll(const std::string& bytes, Length length) {
  solvarin::FakePlatform platform;
  platform.addFile("in.txt", bytes);
  solvarin::ItemReader reader(platform, platform.openForReading("in.txt"), length);
  Reading reading{{}, 0};
  const std::optional<solvarin::RunError> end = solvarin::trapped([&] {
    // Every item consumes at least one byte, or the file has run out.
    for (std::size_t i = 0; i <= bytes.size() + 1; ++i) reading.items.push_back(reader.readItem());
  });
  if (!end) std::abort();  // reading did not end
  reading.code = end->code;
  return reading;
}

// Reads by one length rule, checking what holds under both: no item is longer than
// the rule allows or holds a Ctrl-Z, and nothing after a Ctrl-Z changes the reading.
Reading checkedReading(const std::string& bytes, Length length) {
  const std::size_t longest = length == Length::cutAt255 ? 255 : 32767;
  const Reading whole = readAll(bytes, length);
  for (const std::string& item : whole.items) {
    if (item.size() > longest || item.find('\x1A') != std::string::npos) std::abort();
  }
  const std::size_t mark = bytes.find('\x1A');
  if (mark != std::string::npos && !(readAll(bytes.substr(0, mark), length) == whole)) std::abort();
  return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Reading cut = checkedReading(bytes, Length::cutAt255);
  if (cut.code != solvarin::code::inputPastEnd) std::abort();
  const Reading whole = checkedReading(bytes, Length::whole);
  if (whole.code != solvarin::code::inputPastEnd && whole.code != solvarin::code::textTooLong) std::abort();
  const bool anyCut =
      std::any_of(cut.items.begin(), cut.items.end(), [](const std::string& item) { return item.size() == 255; });
  if (!anyCut && !(whole == cut)) std::abort();
  return 0;
}
