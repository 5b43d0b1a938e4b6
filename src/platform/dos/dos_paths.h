#pragma once

// Paths as DOS takes them, and DOS's directory search; shared by the platform
// and the setup check's look at a path.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace solvarin::dos {

// DOS takes a path of at most 127 characters and its terminating NUL.
inline constexpr std::size_t kLongestPath = 127;

// The DOS error numbers the program tells apart.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kSharingViolation = 32;
inline constexpr int kLockViolation = 33;
inline constexpr int kFileExists = 80;

// A path copied for DOS, with its NUL; the caller has made sure it fits.
class DosPath {
 public:
  explicit DosPath(std::string_view path);
  char* text() { return text_; }
  std::uint16_t address() const;

 private:
  char text_[kLongestPath + 1];
};

// The attributes of a directory entry, and the ones a search asks for besides
// plain files.
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHiddenAndSystem = 0x06;
inline constexpr std::uint8_t kFolder = 0x10;
inline constexpr std::uint8_t kDevice = 0x40;

// The entry DOS's directory search found first: its attributes, when it was
// last written, as DOS packs it, its size and its name.
struct Found {
  std::uint8_t attributes;
  std::uint16_t time;
  std::uint16_t date;
  std::uint32_t size;
  char name[13];
};

// The first entry matching `path` of plain files and those with `attributes`;
// false with DOS's error number in `error` when there is none.
bool findFirst(const char* path, std::uint8_t attributes, Found& found, int& error);

// When the entry was last written, from DOS's packed date and time.
FileTime fileTimeOf(const Found& entry);

}  // namespace solvarin::dos
