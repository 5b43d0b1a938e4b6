#pragma once

// An in-memory platform for tests: files and directories, a fixed date, the
// console and the screen device captured, and switches that make calls fail.
// Names ignore case and "\" and "/" both separate, as on the board's own system.
// Paths go through the shared path rules as on a POSIX system, of whose devices
// only the null device is attached. Its handles are kept in the shared table, so
// that a handle it never gave, or one that was closed, fails as on the real systems.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle_table.h"
#include "platform/path_inspector.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace solvarin {

// It is also the setup check's inspector of what paths name.
class FakePlatform final : public Platform, public PathInspector {
 public:
  FakePlatform() : Platform(code::fileNotFound) {}

  // Adding a file adds the directories on its path.
  void addFile(std::string_view path, std::string_view contents);
  void addDirectory(std::string_view path);
  std::optional<std::string> fileContents(std::string_view path) const;

  // Switches. Opening or creating `path` fails with `code`; reading it fails with
  // `code` once `afterBytes` bytes were read; writes fail with code 61 once
  // `diskSpace` bytes in all were stored (the bytes that fit are stored).
  void failOpen(std::string_view path, std::int16_t code);
  void failRead(std::string_view path, std::int16_t code, std::size_t afterBytes = 0);
  // Creating a file in the directory is code 75, as is creating an existing file there.
  void makeReadOnly(std::string_view directory);
  // How a file created for writing is written, as the systems do: replaced in one
  // step (written beside the old file, and put in its place when closed), or in
  // place under the lock (nothing in it changes until there is room for all that is
  // written; closing cuts it to what was written).
  enum class Writing { replaced, inPlace };
  Writing writing = Writing::replaced;
  // When a file was last written; a file not given one was written at second 0.
  void setWrittenAt(std::string_view path, std::int64_t seconds, std::int32_t nanoseconds = 0);
  std::optional<std::size_t> diskSpace;
  // Where the setup check runs and as whom.
  struct Identity {
    std::string workingFolder = "C:\\TRIBBS";
    std::string userName = "sysop";
    bool root = false;
  };
  Identity identity;
  // The directory cannot be listed: the inspector says so of a name it does not hold
  // (the fake finds a name whatever its case, so it can stand for no other spelling).
  void makeUnlisted(std::string_view directory);
  // What inspectPath answers for `path`, in place of what it finds: the facts of what
  // the fake cannot hold (links, FIFOs, devices on disk).
  void inspectAs(std::string_view path, PathFacts facts);
  std::size_t maxOpenFiles = 20;
  CalendarDate date{2000, 1, 1};
  std::string keyboardInput;
  // Writing to standard output fails with this code.
  std::optional<std::int16_t> standardOutputFailure;

  // What the run did.
  std::vector<std::string> consoleLines;
  int clears = 0;
  int restores = 0;
  std::string screenOutput;
  std::string standardOutput;
  std::size_t mostOpenAtOnce = 0;
  std::size_t readCalls = 0;
  std::size_t writeCalls = 0;
  std::size_t openCount() const;

  void clearConsole() override;
  void writeConsoleLine(std::string_view line) override;
  void restoreConsole() override;
  std::optional<FileHandle> openIfPresent(std::string_view path) override;
  FileHandle createForWriting(std::string_view path) override;
  std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) override;
  void writeBytes(FileHandle file, std::string_view bytes) override;
  void closeFile(FileHandle file) override;
  void writeToStandardOutput(std::string_view bytes) override;
  void closeAllFiles() override;
  std::optional<FileTime> writtenAt(std::string_view path) override;
  CalendarDate today() override { return date; }
  PathFacts inspectPath(std::string_view path) override;
  std::string systemErrorText(int systemError) override;
  std::string workingFolder() override { return identity.workingFolder; }
  std::string userName() override { return identity.userName; }
  bool runsAsRoot() override { return identity.root; }

 private:
  enum class Target { file, screen, nullDevice, keyboard };
  struct OpenFile {
    Target target;
    std::string key;
    std::size_t position = 0;
    bool isOpen = true;
    bool replaces = false;  // a file written beside the old one, put in its place when closed
    bool inPlace = false;   // a file written over, cut to what was written when closed
    std::string written;    // what was written to a file created for writing
  };
  struct ReadFailure {
    std::int16_t code;
    std::size_t afterBytes;
  };

  [[noreturn]] static void fail(std::int16_t code);
  FileHandle keep(OpenFile file);
  std::optional<FileHandle> openDevice(std::string_view path, Direction direction);
  void checkOpen(const std::string& key);
  void checkCreate(const std::string& key);
  bool isDirectory(const std::string& key) const;
  bool isUnlisted(const std::string& key) const;
  OpenFile& openFile(FileHandle file);

  std::map<std::string, std::string> files_;
  std::vector<std::string> directories_{""};
  std::map<std::string, std::int16_t> openFailures_;
  std::map<std::string, ReadFailure> readFailures_;
  struct WrittenAt {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;
  };
  std::map<std::string, WrittenAt> writtenAt_;
  std::vector<std::string> readOnly_;
  std::vector<std::string> unlisted_;
  std::map<std::string, PathFacts> inspectedAs_;
  HandleTable<OpenFile> open_;
  std::size_t written_ = 0;
};

}  // namespace solvarin
