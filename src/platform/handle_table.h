#pragma once

// The files a system layer has open, by the handles it gave out. The same on every
// system; it touches no operating system.

#include <cstddef>
#include <vector>

#include "base/run_error.h"
#include "platform/platform.h"

namespace solvarin {

// `File` is a system layer's record of one open file, with a flag `isOpen`.
template <typename File>
class HandleTable {
 public:
  FileHandle keep(File file) {
    if (files_.capacity() == 0) files_.reserve(4);  // a run opens three files
    files_.push_back(file);
    return FileHandle{static_cast<int>(files_.size() - 1)};
  }

  // A handle this table never gave is a failure of the run like any other, and so
  // is reading or writing one that was closed: neither escapes the error trap.
  File& held(FileHandle file) {
    const auto index = static_cast<std::size_t>(file.id);
    if (file.id >= 0 && index < files_.size()) return files_[index];
    raiseRunError(RunError{code::otherFailure});
  }
  File& openRecord(FileHandle file) {
    File& kept = held(file);
    if (!kept.isOpen) raiseRunError(RunError{code::otherFailure});
    return kept;
  }

  // Every file ever kept, closed ones included, for the end of the run.
  std::vector<File>& all() { return files_; }
  const std::vector<File>& all() const { return files_; }

 private:
  std::vector<File> files_;
};

}  // namespace solvarin
