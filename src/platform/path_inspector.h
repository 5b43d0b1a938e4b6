#pragma once

// What the setup check asks of the system beyond what a run asks: what a path
// names, the system's words for a failure, and who the check runs as and where.
// Each system layer provides it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvarin {

// Several directory entries that one part of a path matches ignoring case, and the
// one a run takes.
struct CaseBlindChoice {
  std::vector<std::string> entries;
  std::string chosen;
};

// The most bytes a write can store in a file before the system stops it: the free
// space of the file system holding it, or the process's limit on a file's size.
struct WriteLimit {
  std::uint64_t bytes = 0;
  std::int16_t code = 0;  // the run-error code of a write past it
  std::string reason;     // the system's own words for that failure
  std::string what;       // what sets the limit, for the sysop
};

// What a path names, found the way opening or creating it finds it. Finding it
// opens, creates and changes nothing.
struct PathFacts {
  enum class Kind {
    device,        // a device the path names by its first five characters
    existingFile,  // a regular file (or another file a run opens as one)
    newFile,       // no file yet, to be created
    directory,
    missingFolder,
    refused,
    fifo,        // a FIFO on disk: it takes the bytes only while something reads it
    deviceFile,  // a device on disk: whether it takes the bytes shows only when written
  };
  Kind kind = Kind::missingFolder;
  // The path as matched on disk, as far as it was found; for a new file, the name it
  // would be created under; for a device, what the device opens. A refused path is
  // one that no run opens.
  std::string found;
  // Where the last part leads when it is a symbolic link: the file it ends at, or,
  // when that is missing, the path a run would create.
  std::string linkTarget;
  std::vector<CaseBlindChoice> choices;
  bool folderWritable = false;  // the folder a new file would go in can take one
  std::int16_t createCode = 0;  // the run-error code creating it would raise; 0 when it would work
  std::string reason;           // the system's own words for what stops the lookup or the create
  // The system's words for why the folder where a part was not found cannot be
  // listed; empty when it can. There only the spellings a run tries without
  // listing (as written, upper-cased) are found.
  std::string unlisted;
  std::optional<WriteLimit> writeLimit;  // for a file that a run would write
  // For a file that a run replaces in one step: the files beside it that runs which
  // were stopped before they put theirs in place left, which a run removes.
  std::vector<std::string> leftovers;
};

class PathInspector {
 public:
  virtual ~PathInspector() = default;
  virtual PathFacts inspectPath(std::string_view path) = 0;
  // The system's own words for its error number `systemError` (see RunError);
  // empty for 0.
  virtual std::string systemErrorText(int systemError) = 0;
  // The folder relative paths start from; empty when the system cannot say.
  virtual std::string workingFolder() = 0;
  // The user the process runs as; empty on a system without users.
  virtual std::string userName() = 0;
  // Whether that user passes every permission test, so that the check's reads and
  // lookups test no permission a board's own user may lack.
  virtual bool runsAsRoot() = 0;
};

// The inspector for the operating system the program was built for.
PathInspector& systemPathInspector();

}  // namespace solvarin
