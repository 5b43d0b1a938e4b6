#pragma once

// The program's only way to the operating system: the console, files, the clock.
// Each operating system has one implementation file; tests use the in-memory fake.
// Nothing here includes an operating-system header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace solvarin {

// A local calendar date as the clock gives it.
struct CalendarDate {
  int year;
  int month;
  int day;
};

// An open file or device; valid from the open that returned it until it is closed.
struct FileHandle {
  int id;
};

// Several directory entries that one part of a path matches ignoring case, and the
// one a run takes.
struct CaseBlindChoice {
  std::vector<std::string> entries;
  std::string chosen;
};

// What a path names, found the way opening or creating it finds it, for the setup
// check. Finding it opens, creates and changes nothing.
struct PathFacts {
  enum class Kind { device, existingFile, newFile, directory, missingFolder, refused };
  Kind kind = Kind::missingFolder;
  // The path as matched on disk, as far as it was found; for a new file, the name it
  // would be created under; for a device, what the device opens. A refused path is
  // one that no run opens.
  std::string found;
  std::vector<CaseBlindChoice> choices;
  bool folderWritable = false;   // the folder holding the last part can take a new file
  std::int16_t createCode = 0;   // the run-error code creating it would raise; 0 when it would work
  std::string reason;            // the system's own words for what stops the lookup or the create
};

// Every call that can fail raises RunError with the code of the failure.
class Platform {
 public:
  virtual ~Platform() = default;

  // The sysop's local screen. Clearing blanks it, puts the cursor at the top left
  // and hides the cursor until restoreConsole; writing a line never fails the run.
  virtual void clearConsole() = 0;
  virtual void writeConsoleLine(std::string_view line) = 0;
  virtual void restoreConsole() = 0;

  // A path is used exactly as the program formed it. A path whose first five
  // characters, upper-cased, are a device name opens that device instead.
  virtual FileHandle openForReading(std::string_view path) = 0;
  // Creates the file, or opens it without truncating, takes an exclusive lock on it
  // that holds until it is closed, and only then truncates it; so that runs sharing
  // a directory, each writing with one call, never leave a file of mixed runs. A
  // device or another special file is opened as it is, neither locked nor truncated.
  virtual FileHandle createForWriting(std::string_view path) = 0;

  // Fills up to `capacity` bytes; returns 0 only at the end of the file.
  virtual std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) = 0;
  // Stores every byte at once (nothing is held back), or fails.
  virtual void writeBytes(FileHandle file, std::string_view bytes) = 0;
  virtual void closeFile(FileHandle file) = 0;
  // The end of the run: closes whatever is still open, ignoring failures.
  virtual void closeAllFiles() = 0;

  virtual CalendarDate today() = 0;

  // For the setup check: what `path` names, and the system's own words for the
  // failure of the last call that failed (empty when it was not the system's).
  virtual PathFacts inspectPath(std::string_view path) = 0;
  virtual std::string lastFailureReason() = 0;
};

// The implementation for the operating system the program was built for.
std::unique_ptr<Platform> makeSystemPlatform();
// The program's own, made on first use in static storage: making it allocates
// nothing, so that a run out of memory from its start still ends through its trap.
Platform& systemPlatform();

// Whether standard output is a terminal that shows colour sequences (for the
// preview tool; the program itself never writes colours).
bool standardOutputIsTerminal();

// Makes standard input give every byte as it is (for the preview tool, which reads
// it with the C library's streams; a text-mode stream would turn CR LF into LF
// and end at a Ctrl-Z).
void readStandardInputAsBytes();

// Whether options are also written with a slash on this system ("/?").
bool slashOptionsAreUsual();

}  // namespace solvarin
