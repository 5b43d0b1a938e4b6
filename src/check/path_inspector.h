#pragma once

// What the setup check asks of the system beyond what a run asks: what a path
// names, and the system's words for a failure. Each system layer provides it.

#include <cstdint>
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

// What a path names, found the way opening or creating it finds it. Finding it
// opens, creates and changes nothing.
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

class PathInspector {
 public:
  virtual ~PathInspector() = default;
  virtual PathFacts inspectPath(std::string_view path) = 0;
  // The system's own words for its error number `systemError` (see RunError);
  // empty for 0.
  virtual std::string systemErrorText(int systemError) = 0;
};

// The inspector for the operating system the program was built for.
PathInspector& systemPathInspector();

}  // namespace solvarin
