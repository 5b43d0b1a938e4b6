#include "check/checking_platform.h"

#include "base/run_error.h"

namespace solvarin {

// Keeps the system's words for a RunError of the real platform, which the caller
// then passes on.
void CheckingPlatform::recordFailure(std::size_t use) {
  FileUse& failed = files[use];
  failed.failed = true;
  failed.reason = system_.lastFailureReason();
  // A path refused before any system call has the reason its inspection gave.
  if (failed.reason.empty()) failed.reason = failed.facts.reason;
}

FileHandle CheckingPlatform::openForReading(std::string_view path) {
  files.push_back(FileUse{std::string(path), false, system_.inspectPath(path), false, ""});
  const std::size_t use = files.size() - 1;
  try {
    return opened_.keep(Opened{true, system_.openForReading(path), use});
  } catch (const RunError&) {
    recordFailure(use);
    throw;
  }
}

FileHandle CheckingPlatform::createForWriting(std::string_view path) {
  FileUse use{std::string(path), true, system_.inspectPath(path), false, ""};
  const std::int16_t failure = use.facts.createCode;
  if (failure != 0) {
    use.failed = true;
    use.reason = use.facts.reason;
  }
  files.push_back(std::move(use));
  if (failure != 0) throw RunError{failure};
  return opened_.keep(Opened{false, FileHandle{-1}, files.size() - 1});
}

std::size_t CheckingPlatform::readBytes(FileHandle file, char* buffer, std::size_t capacity) {
  const Opened& opened = opened_.open(file);
  if (!opened.isRealFile) throw RunError{code::accessDenied};  // opened for writing only
  try {
    return system_.readBytes(opened.real, buffer, capacity);
  } catch (const RunError&) {
    recordFailure(opened.use);
    throw;
  }
}

void CheckingPlatform::writeBytes(FileHandle file, std::string_view bytes) {
  const Opened& opened = opened_.open(file);
  if (opened.isRealFile) throw RunError{code::accessDenied};  // opened for reading only
  written += bytes;
}

void CheckingPlatform::closeFile(FileHandle file) {
  Opened& opened = opened_.held(file);
  if (!opened.isOpen) return;
  opened.isOpen = false;
  if (opened.isRealFile) system_.closeFile(opened.real);
}

}  // namespace solvarin
