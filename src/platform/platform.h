#pragma once

// The run's way to the operating system: the console, files, the clock. Each
// operating system has one implementation file; tests use the in-memory fake.
// Nothing here includes an operating-system header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/run_error.h"

namespace solvarin {

// A local calendar date as the clock gives it.
struct CalendarDate {
  int year;
  int month;
  int day;
};

// When a file was last written: `seconds` and `nanoseconds` on the system's own
// scale, as finely as it keeps them (nanoseconds on POSIX, tenths of a microsecond
// on Windows, steps of 2 s on DOS), for telling which of two files is the later;
// the local date and time, for the sysop.
struct FileTime {
  std::int64_t seconds;
  std::int32_t nanoseconds;  // 0 to 999,999,999 past `seconds`
  CalendarDate date;
  int hour;
  int minute;
  int second;
};

// An open file or device; valid from the open that returned it until it is closed.
struct FileHandle {
  int id;
};

// Every call that can fail raises a RunError with the code of the failure and the
// system's own number for it.
class Platform {
 public:
  virtual ~Platform() = default;

  // The sysop's local screen. Clearing blanks it, puts the cursor at the top left
  // and hides the cursor until restoreConsole; writing a line never fails the run.
  virtual void clearConsole() = 0;
  virtual void writeConsoleLine(std::string_view line) = 0;
  virtual void restoreConsole() = 0;

  // A path is used exactly as the program formed it. A path whose first five
  // characters, upper-cased, are a device name opens that device instead. A
  // missing file in a folder that exists is answered as nothing; every other
  // failure is raised.
  virtual std::optional<FileHandle> openIfPresent(std::string_view path) = 0;
  // The same, but a missing file fails too: code 53, with the system's own number
  // for a missing file. The same on every system; the setup check's platform
  // alone overrides it, to tell what the run asked for.
  virtual FileHandle openForReading(std::string_view path) {
    if (const std::optional<FileHandle> file = openIfPresent(path)) return *file;
    raiseRunError(RunError{code::fileNotFound, missingFileError_});
  }
  // The display file, written whole before anyone sees it, in one of two ways.
  // Replaced in one step, where the system can: written into a new file beside it,
  // which closing puts in its place; a run that fails or ends before closing it
  // (closeAllFiles abandons it) leaves the old file as it was. Else in place: opened
  // and locked until it is closed, so that runs sharing a directory, each writing
  // with one call, never leave a file of mixed runs; closing leaves the file holding
  // what was written. What a failed write in place leaves is the system's: POSIX
  // makes the room for all of it before the first byte changes, Windows empties the
  // file first. A device or another special file is opened as it is, neither locked
  // nor cut.
  virtual FileHandle createForWriting(std::string_view path) = 0;

  // Fills up to `capacity` bytes; returns 0 only at the end of the file.
  virtual std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) = 0;
  // Stores every byte at once (nothing is held back), or fails.
  virtual void writeBytes(FileHandle file, std::string_view bytes) = 0;
  // Closing a display file puts it in place; a failure to do so is raised.
  virtual void closeFile(FileHandle file) = 0;
  // The process's standard output, where a board that connects the door to the
  // caller passes on what it writes: every byte goes, or the call fails (a stream
  // that was closed when the run started fails too).
  virtual void writeToStandardOutput(std::string_view bytes) = 0;
  // The end of the run: closes whatever is still open, ignoring failures, and
  // abandons a display file that was not closed.
  virtual void closeAllFiles() = 0;

  // When the regular file `path` names, looked up as opening it would, was last
  // written; nothing when it names no regular file, or the lookup fails. It opens
  // and changes nothing, and never fails the run.
  virtual std::optional<FileTime> writtenAt(std::string_view path) = 0;

  virtual CalendarDate today() = 0;

 protected:
  Platform() = default;
  explicit Platform(int missingFileError) : missingFileError_(missingFileError) {}

 private:
  int missingFileError_ = 0;  // the system's own number for a missing file
};

// A new implementation for the operating system the program was built for, for
// the tests of the system layers (the DOS programs have one platform only).
std::unique_ptr<Platform> makeSystemPlatform();
// The program's own, made on first use in static storage: making it allocates
// nothing, so that a run out of memory from its start still ends through its trap.
Platform& systemPlatform();

}  // namespace solvarin
