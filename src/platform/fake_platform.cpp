#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/paths.h"
#include "base/run_error.h"

namespace solvarin {

namespace {

// One spelling per name: upper case, "\" as the separator.
std::string keyOf(std::string_view path) {
  std::string key = upperCased(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

// The directory part of a key, with its trailing separator; empty for a bare name.
std::string directoryOf(const std::string& key) {
  const std::size_t separator = key.rfind('\\');
  return separator == std::string::npos ? std::string() : key.substr(0, separator + 1);
}

std::string directoryKey(std::string_view path) {
  std::string key = keyOf(path);
  if (!key.empty() && key.back() != '\\') key += '\\';
  return key;
}

}  // namespace

void FakePlatform::addFile(std::string_view path, std::string_view contents) {
  const std::string key = keyOf(path);
  files_[key] = std::string(contents);
  addDirectory(directoryOf(key));
}

void FakePlatform::addDirectory(std::string_view path) {
  std::string key = directoryKey(path);
  while (!key.empty()) {
    if (std::find(directories_.begin(), directories_.end(), key) == directories_.end()) {
      directories_.push_back(key);
    }
    key = directoryOf(key.substr(0, key.size() - 1));
  }
}

std::optional<std::string> FakePlatform::fileContents(std::string_view path) const {
  const auto found = files_.find(keyOf(path));
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

void FakePlatform::failOpen(std::string_view path, std::int16_t code) {
  openFailures_[keyOf(path)] = code;
}

void FakePlatform::failRead(std::string_view path, std::int16_t code, std::size_t afterBytes) {
  readFailures_[keyOf(path)] = ReadFailure{code, afterBytes};
}

void FakePlatform::clearConsole() { ++clears; }

void FakePlatform::writeConsoleLine(std::string_view line) { consoleLines.emplace_back(line); }

void FakePlatform::restoreConsole() { ++restores; }

FileHandle FakePlatform::keep(OpenFile file) {
  if (open_.size() >= maxOpenFiles) throw RunError{code::tooManyFiles};
  open_[nextId_] = std::move(file);
  mostOpenAtOnce = std::max(mostOpenAtOnce, open_.size());
  return FileHandle{nextId_++};
}

void FakePlatform::checkOpen(const std::string& key) const {
  const auto failure = openFailures_.find(key);
  if (failure != openFailures_.end()) throw RunError{failure->second};
  const std::string directory = directoryOf(key);
  if (std::find(directories_.begin(), directories_.end(), directory) == directories_.end()) {
    throw RunError{code::pathNotFound};
  }
  if (std::find(directories_.begin(), directories_.end(), key + '\\') != directories_.end()) {
    throw RunError{code::accessDenied};  // the name is a directory
  }
}

FakePlatform::OpenFile& FakePlatform::openFile(FileHandle file) { return open_.at(file.id); }

FileHandle FakePlatform::openForReading(std::string_view path) {
  if (const auto device = openDevice(path, Direction::reading)) return *device;
  const std::string key = keyOf(path);
  checkOpen(key);
  if (!files_.contains(key)) throw RunError{code::fileNotFound};
  return keep(OpenFile{Target::file, key, 0});
}

FileHandle FakePlatform::createForWriting(std::string_view path) {
  if (const auto device = openDevice(path, Direction::writing)) return *device;
  const std::string key = keyOf(path);
  checkOpen(key);
  files_[key].clear();  // under the lock a real system takes first
  return keep(OpenFile{Target::file, key, 0});
}

// Carries out what the shared path rules decided; nothing for a file. Of the devices
// the system names, only the null device is attached here.
std::optional<FileHandle> FakePlatform::openDevice(std::string_view path, Direction direction) {
  const PathUse use = pathUse(path, direction, HostSystem::posix);
  switch (use.kind) {
    case PathUse::Kind::file: return std::nullopt;
    case PathUse::Kind::standardInput: return keep(OpenFile{Target::keyboard, "", 0});
    case PathUse::Kind::standardOutput: return keep(OpenFile{Target::screen, "", 0});
    case PathUse::Kind::refused: throw RunError{use.code};
    case PathUse::Kind::systemDevice:
      if (use.device != Device::nullDevice) throw RunError{code::deviceFault};
      return keep(OpenFile{Target::nullDevice, "", 0});
  }
  throw RunError{code::otherFailure};  // not reached: every kind is handled above
}

std::size_t FakePlatform::readBytes(FileHandle file, char* buffer, std::size_t capacity) {
  ++readCalls;
  OpenFile& open = openFile(file);
  if (open.target == Target::nullDevice) return 0;
  const std::string& source = open.target == Target::keyboard ? keyboardInput : files_.at(open.key);
  std::size_t end = source.size();
  const auto failure = readFailures_.find(open.key);
  if (failure != readFailures_.end()) {
    if (open.position >= failure->second.afterBytes) throw RunError{failure->second.code};
    end = std::min(end, failure->second.afterBytes);
  }
  const std::size_t count = std::min(capacity, end - std::min(end, open.position));
  std::memcpy(buffer, source.data() + open.position, count);
  open.position += count;
  return count;
}

void FakePlatform::writeBytes(FileHandle file, std::string_view bytes) {
  ++writeCalls;
  const OpenFile& open = openFile(file);
  if (open.target == Target::nullDevice) return;
  if (open.target == Target::screen) {
    screenOutput += bytes;
    return;
  }
  std::string_view stored = bytes;
  if (diskSpace) stored = bytes.substr(0, *diskSpace - std::min(*diskSpace, written_));
  files_.at(open.key) += stored;
  written_ += stored.size();
  if (stored.size() < bytes.size()) throw RunError{code::diskFull};
}

void FakePlatform::closeFile(FileHandle file) { open_.erase(file.id); }

void FakePlatform::closeAllFiles() { open_.clear(); }

}  // namespace solvarin
