#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>

#include "base/run_error.h"
#include "platform/paths.h"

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

// Words for the codes, in the manner of the system's own.
std::string reasonFor(std::int16_t code) {
  switch (code) {
    case 0: return "";
    case code::fileNotFound:
    case code::pathNotFound: return "No such file or directory";
    case code::accessDenied: return "Permission denied";
    case code::tooManyFiles: return "Too many open files";
    case code::diskFull: return "No space left on device";
    case code::diskFault: return "Input/output error";
    case code::deviceFault: return "No such device";
    default: return "System failure " + std::to_string(code);
  }
}

// Of the devices the system names, only the null device is attached here: no
// printer or serial port.
bool isAttached(Device device) { return device == Device::nullDevice; }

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

void FakePlatform::failOpen(std::string_view path, std::int16_t code) { openFailures_[keyOf(path)] = code; }

void FakePlatform::failRead(std::string_view path, std::int16_t code, std::size_t afterBytes) {
  readFailures_[keyOf(path)] = ReadFailure{code, afterBytes};
}

void FakePlatform::setWrittenAt(std::string_view path, std::int64_t seconds, std::int32_t nanoseconds) {
  writtenAt_[keyOf(path)] = {seconds, nanoseconds};
}

std::optional<FileTime> FakePlatform::writtenAt(std::string_view path) {
  if (pathOpening(path, Direction::reading, HostSystem::posix).kind != PathOpening::Kind::file) return std::nullopt;
  const std::string key = keyOf(path);
  if (!files_.contains(key)) return std::nullopt;
  const auto written = writtenAt_.find(key);
  const auto [seconds, nanoseconds] = written == writtenAt_.end() ? WrittenAt{} : written->second;
  constexpr std::int64_t kSecondsPerDay = 86400;
  const auto secondOfDay = static_cast<int>(seconds % kSecondsPerDay);
  return FileTime{seconds, nanoseconds, date, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
}

void FakePlatform::makeReadOnly(std::string_view directory) {
  addDirectory(directory);
  readOnly_.push_back(directoryKey(directory));
}

void FakePlatform::makeUnlisted(std::string_view directory) {
  addDirectory(directory);
  unlisted_.push_back(directoryKey(directory));
}

void FakePlatform::inspectAs(std::string_view path, PathFacts facts) { inspectedAs_[keyOf(path)] = std::move(facts); }

void FakePlatform::clearConsole() { ++clears; }

void FakePlatform::writeConsoleLine(std::string_view line) { consoleLines.emplace_back(line); }

void FakePlatform::restoreConsole() { ++restores; }

// The fake's own number for a failure is its code, which reasonFor puts in words.
void FakePlatform::fail(std::int16_t code) { raiseRunError(RunError{code, code}); }

std::size_t FakePlatform::openCount() const {
  return static_cast<std::size_t>(
      std::count_if(open_.all().begin(), open_.all().end(), [](const OpenFile& file) { return file.isOpen; }));
}

FileHandle FakePlatform::keep(OpenFile file) {
  if (openCount() >= maxOpenFiles) fail(code::tooManyFiles);
  const FileHandle handle = open_.keep(std::move(file));
  mostOpenAtOnce = std::max(mostOpenAtOnce, openCount());
  return handle;
}

bool FakePlatform::isUnlisted(const std::string& key) const {
  return std::find(unlisted_.begin(), unlisted_.end(), key) != unlisted_.end();
}

bool FakePlatform::isDirectory(const std::string& key) const {
  return std::find(directories_.begin(), directories_.end(), key) != directories_.end();
}

void FakePlatform::checkOpen(const std::string& key) {
  const auto failure = openFailures_.find(key);
  if (failure != openFailures_.end()) fail(failure->second);
  if (!isDirectory(directoryOf(key))) fail(code::pathNotFound);
  if (isDirectory(key + '\\')) fail(code::accessDenied);  // the name is a directory
}

void FakePlatform::checkCreate(const std::string& key) {
  checkOpen(key);
  const std::string directory = directoryOf(key);
  if (std::find(readOnly_.begin(), readOnly_.end(), directory) != readOnly_.end()) {
    fail(code::accessDenied);
  }
}

FakePlatform::OpenFile& FakePlatform::openFile(FileHandle file) { return open_.openRecord(file); }

std::optional<FileHandle> FakePlatform::openIfPresent(std::string_view path) {
  if (const auto device = openDevice(path, Direction::reading)) return *device;
  const std::string key = keyOf(path);
  checkOpen(key);
  if (!files_.contains(key)) return std::nullopt;
  return keep(OpenFile{.target = Target::file, .key = key, .written = {}});
}

FileHandle FakePlatform::createForWriting(std::string_view path) {
  if (const auto device = openDevice(path, Direction::writing)) return *device;
  const std::string key = keyOf(path);
  checkCreate(key);
  if (writing == Writing::replaced)
    return keep(OpenFile{.target = Target::file, .key = key, .replaces = true, .written = {}});
  files_[key];  // opened, not truncated: what is written goes over what is there
  return keep(OpenFile{.target = Target::file, .key = key, .inPlace = true, .written = {}});
}

// Carries out what the shared path rules decided; nothing for a file.
std::optional<FileHandle> FakePlatform::openDevice(std::string_view path, Direction direction) {
  const PathOpening use = pathOpening(path, direction, HostSystem::posix);
  switch (use.kind) {
    case PathOpening::Kind::file: return std::nullopt;
    case PathOpening::Kind::standardInput: return keep(OpenFile{.target = Target::keyboard, .key = {}, .written = {}});
    case PathOpening::Kind::standardOutput: return keep(OpenFile{.target = Target::screen, .key = {}, .written = {}});
    case PathOpening::Kind::refused: fail(use.code);
    case PathOpening::Kind::systemDevice:
      if (!isAttached(use.device)) fail(code::deviceFault);
      return keep(OpenFile{.target = Target::nullDevice, .key = {}, .written = {}});
  }
  fail(code::otherFailure);  // not reached: every kind is handled above
}

std::size_t FakePlatform::readBytes(FileHandle file, char* buffer, std::size_t capacity) {
  ++readCalls;
  OpenFile& open = openFile(file);
  if (open.target == Target::nullDevice) return 0;
  const std::string& source = open.target == Target::keyboard ? keyboardInput : files_.at(open.key);
  std::size_t end = source.size();
  const auto failure = readFailures_.find(open.key);
  if (failure != readFailures_.end()) {
    if (open.position >= failure->second.afterBytes) fail(failure->second.code);
    end = std::min(end, failure->second.afterBytes);
  }
  const std::size_t count = std::min(capacity, end - std::min(end, open.position));
  std::memcpy(buffer, source.data() + open.position, count);
  open.position += count;
  return count;
}

void FakePlatform::writeBytes(FileHandle file, std::string_view bytes) {
  ++writeCalls;
  OpenFile& open = openFile(file);
  if (open.target == Target::nullDevice) return;
  if (open.target == Target::screen) {
    screenOutput += bytes;
    return;
  }
  const std::size_t room = diskSpace ? *diskSpace - std::min(*diskSpace, written_) : bytes.size();
  // In place, the room is made before anything changes; beside, what fits is stored.
  if (open.inPlace && room < bytes.size()) fail(code::diskFull);
  const std::string_view stored = bytes.substr(0, room);
  open.written += stored;
  written_ += stored.size();
  if (open.inPlace) files_.at(open.key).replace(0, open.written.size(), open.written);
  if (stored.size() < bytes.size()) fail(code::diskFull);
}

void FakePlatform::writeToStandardOutput(std::string_view bytes) {
  ++writeCalls;
  if (standardOutputFailure) fail(*standardOutputFailure);
  standardOutput += bytes;
}

void FakePlatform::closeFile(FileHandle file) {
  OpenFile& open = open_.held(file);
  if (open.isOpen && open.replaces) files_[open.key] = open.written;
  if (open.isOpen && open.inPlace) files_.at(open.key).resize(open.written.size());
  open.isOpen = false;
}

// A file begun beside the old one is abandoned: the old file stays as it was. One
// written in place keeps what was written over it.
void FakePlatform::closeAllFiles() {
  for (OpenFile& file : open_.all()) file.isOpen = false;
}

PathFacts FakePlatform::inspectPath(std::string_view path) {
  if (const auto given = inspectedAs_.find(keyOf(path)); given != inspectedAs_.end()) return given->second;
  const PathOpening use = pathOpening(path, Direction::writing, HostSystem::posix);
  if (use.kind != PathOpening::Kind::file) {
    PathFacts facts = factsOfDevice(use);
    if (use.kind == PathOpening::Kind::systemDevice && !isAttached(use.device)) {
      facts.createCode = code::deviceFault;
      facts.reason = reasonFor(facts.createCode);
    }
    return facts;
  }
  PathFacts facts;
  const std::string key = keyOf(path);
  const std::string directory = directoryOf(key);
  if (!isDirectory(directory)) {
    // As far as it was found: the longest directory on the path that exists.
    std::string found = directory;
    while (!found.empty() && !isDirectory(found)) found = directoryOf(found.substr(0, found.size() - 1));
    facts.found = found;
    facts.createCode = code::pathNotFound;
    facts.reason = reasonFor(facts.createCode);
    if (isUnlisted(found)) facts.unlisted = reasonFor(code::accessDenied);
    return facts;
  }
  facts.found = key;
  facts.folderWritable = std::find(readOnly_.begin(), readOnly_.end(), directory) == readOnly_.end();
  if (isDirectory(key + '\\')) {
    facts.kind = PathFacts::Kind::directory;
    facts.createCode = code::accessDenied;
  } else {
    facts.kind = files_.contains(key) ? PathFacts::Kind::existingFile : PathFacts::Kind::newFile;
    if (!facts.folderWritable) facts.createCode = code::accessDenied;
    if (diskSpace) {
      facts.writeLimit = WriteLimit{*diskSpace - std::min(*diskSpace, written_), code::diskFull,
                                    reasonFor(code::diskFull), "the free space on the disk"};
    }
    if (facts.kind == PathFacts::Kind::newFile && isUnlisted(directory)) facts.unlisted = reasonFor(code::accessDenied);
  }
  if (const auto failure = openFailures_.find(key); failure != openFailures_.end()) {
    facts.createCode = failure->second;
  }
  facts.reason = reasonFor(facts.createCode);
  return facts;
}

std::string FakePlatform::systemErrorText(int systemError) { return reasonFor(static_cast<std::int16_t>(systemError)); }

}  // namespace solvarin
