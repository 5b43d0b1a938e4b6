#include "check/checking_platform.h"

#include "base/run_error.h"
#include "input/config.h"

namespace solvarin {

// Keeps the system's words for a run error of the real platform, then passes the
// error on to the run's trap.
void CheckingPlatform::failed(std::size_t use, RunError error) {
  UsedFile& failedUse = files[use];
  failedUse.failed = true;
  failedUse.reason = inspector_.systemErrorText(error.systemError);
  // A path refused before any system call has the reason its inspection gave.
  if (failedUse.reason.empty()) failedUse.reason = failedUse.facts.reason;
  raiseRunError(error);
}

// `missingIsNothing` asks the real platform the way the run asked this one.
std::optional<FileHandle> CheckingPlatform::openReal(std::string_view path, bool missingIsNothing) {
  // The run reads its configuration by its fixed name, and every other file it reads
  // is a drop file.
  const FileRole role = path == kConfigFileName ? FileRole::configuration : FileRole::dropFile;
  files.push_back(UsedFile{std::string(path), role, false, inspector_.inspectPath(path), false, "", ""});
  const std::size_t use = files.size() - 1;
  std::optional<FileHandle> real;
  const std::optional<RunError> failure =
      trapped([&] { real = missingIsNothing ? system_.openIfPresent(path) : system_.openForReading(path); });
  if (failure) failed(use, *failure);
  if (!real) return std::nullopt;
  return opened_.keep(Opened{true, *real, use});
}

std::optional<FileHandle> CheckingPlatform::openIfPresent(std::string_view path) { return openReal(path, true); }

FileHandle CheckingPlatform::openForReading(std::string_view path) { return *openReal(path, false); }

FileHandle CheckingPlatform::createForWriting(std::string_view path) {
  UsedFile use{std::string(path), FileRole::displayFile, true, inspector_.inspectPath(path), false, "", ""};
  const std::int16_t failure = use.facts.createCode;
  if (failure != 0) {
    use.failed = true;
    use.reason = use.facts.reason;
  }
  files.push_back(std::move(use));
  if (failure != 0) raiseRunError(RunError{failure});
  return opened_.keep(Opened{false, FileHandle{-1}, files.size() - 1});
}

std::size_t CheckingPlatform::readBytes(FileHandle file, char* buffer, std::size_t capacity) {
  const Opened& opened = opened_.openRecord(file);
  if (!opened.isRealFile) raiseRunError(RunError{code::accessDenied});  // opened for writing only
  std::size_t count = 0;
  if (const std::optional<RunError> failure =
          trapped([&] { count = system_.readBytes(opened.real, buffer, capacity); })) {
    failed(opened.use, *failure);
  }
  return count;
}

void CheckingPlatform::writeBytes(FileHandle file, std::string_view bytes) {
  const Opened& opened = opened_.openRecord(file);
  if (opened.isRealFile) raiseRunError(RunError{code::accessDenied});  // opened for reading only
  UsedFile& use = files[opened.use];
  use.written += bytes;
  if (const std::optional<WriteLimit>& limit = use.facts.writeLimit; limit && use.written.size() > limit->bytes) {
    use.failed = true;
    use.reason = limit->reason;
    raiseRunError(RunError{limit->code});
  }
}

void CheckingPlatform::closeFile(FileHandle file) {
  Opened& opened = opened_.held(file);
  if (!opened.isOpen) return;
  opened.isOpen = false;
  if (opened.isRealFile) system_.closeFile(opened.real);
}

}  // namespace solvarin
