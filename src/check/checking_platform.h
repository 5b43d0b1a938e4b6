#pragma once

// The platform a setup check runs a board run on. It wraps the real one: reads go
// to the real files, a file the run would create is only looked up, and what the
// run writes to it is kept here; a write past the room the file would have there
// fails as the run's would. It records every file the run used and the console
// lines the run showed, and it never clears or hides the console. What the run
// would write to standard output is kept too, and written nowhere.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle_table.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"

namespace solvarin {

// What a run opens a file for.
enum class FileRole { configuration, dropFile, displayFile };

// One file the run opened or would have created, in the order of the run.
struct UsedFile {
  std::string path;  // as the run formed it
  FileRole role = FileRole::dropFile;
  bool forWriting = false;
  PathFacts facts;  // what the path names on disk, looked up before it was used
  bool failed = false;
  std::string reason;   // the system's own words when opening, reading, creating or writing it failed
  std::string written;  // what the run wrote to a file it would create, or tried to
};

class CheckingPlatform final : public Platform {
 public:
  CheckingPlatform(Platform& system, PathInspector& inspector) : system_(system), inspector_(inspector) {}

  std::vector<UsedFile> files;
  std::vector<std::string> consoleLines;
  std::optional<std::string> standardOutput;  // what the run would write there, when it would

  void clearConsole() override {}
  void writeConsoleLine(std::string_view line) override { consoleLines.emplace_back(line); }
  void restoreConsole() override {}
  FileHandle openForReading(std::string_view path) override;
  std::optional<FileHandle> openIfPresent(std::string_view path) override;
  FileHandle createForWriting(std::string_view path) override;
  std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) override;
  void writeBytes(FileHandle file, std::string_view bytes) override;
  void closeFile(FileHandle file) override;
  void writeToStandardOutput(std::string_view bytes) override { standardOutput.emplace(bytes); }
  void closeAllFiles() override { system_.closeAllFiles(); }
  std::optional<FileTime> writtenAt(std::string_view path) override { return system_.writtenAt(path); }
  CalendarDate today() override { return system_.today(); }

 private:
  // A handle given to the run: a real file being read, or the file it would create.
  struct Opened {
    bool isRealFile;
    FileHandle real;
    std::size_t use;  // its entry in `files`
    bool isOpen = true;
  };

  std::optional<FileHandle> openReal(std::string_view path, bool missingIsNothing);
  [[noreturn]] void failed(std::size_t use, RunError error);

  Platform& system_;
  PathInspector& inspector_;
  HandleTable<Opened> opened_;
};

}  // namespace solvarin
