// The setup check's look at a path on DOS, by DOS's directory search: it opens,
// creates and changes nothing. DOS keeps no permissions on a folder, so a folder
// that is there can take a new file as far as can be told without writing.

#include <optional>
#include <string>

#include "base/run_error.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos_errors.h"
#include "platform/path_inspector.h"
#include "platform/paths.h"

namespace solvarin {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

void refuse(PathFacts& facts, PathFacts::Kind kind, int dosError, std::int16_t code) {
  facts.kind = kind;
  facts.createCode = code;
  facts.reason = std::string(dosErrorWords(dosError));
}

// The free space of the drive a path is on, for the file a run would write: DOS
// stops a write at the clusters that are free, and the old file keeps its own
// until the new one, written beside it, replaces it.
std::optional<WriteLimit> freeSpace(std::string_view path) {
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  const auto letter = static_cast<std::uint8_t>(hasDrive ? (path[0] & ~0x20) : 0);
  dos::Registers space{.ax = dos::word(0x36, 0), .dx = static_cast<std::uint16_t>(hasDrive ? letter - 'A' + 1 : 0)};
  dos::dosCall(space);
  if (space.ax == 0xFFFF) return std::nullopt;  // no such drive: the path fails before
  const std::uint32_t cluster = std::uint32_t{space.ax} * space.cx;
  WriteLimit limit;
  limit.bytes = std::uint64_t{cluster} * space.bx;
  limit.code = code::diskFull;
  limit.reason = "the disk is full";
  limit.what = hasDrive ? std::string("the free space on drive ") + static_cast<char>(letter) + ':'
                        : std::string("the free space on the current drive");
  return limit;
}

// Each folder on the way is looked for in turn; a drive, the root and the "." and
// ".." entries are taken as there. A missing one stops the look at the last found.
PathFacts fileFacts(std::string_view path) {
  PathFacts facts;
  if (path.size() > dos::kLongestPath) {
    refuse(facts, PathFacts::Kind::refused, dos::kPathNotFound, code::pathNotFound);
    facts.reason = "the path is longer than DOS takes";
    return facts;
  }
  if (const std::optional<DosNameFault> fault = dosNameFault(path)) {
    refuse(facts, PathFacts::Kind::refused, 0, code::otherFailure);
    facts.reason = dosNameFaultText(*fault);
    return facts;
  }
  dos::DosPath dosPath(path);
  char* const text = dosPath.text();
  dos::Found found{};
  int error = 0;
  std::size_t partStart = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!isSeparator(path[i])) continue;
    const std::string_view part = path.substr(partStart, i - partStart);
    if (!part.empty() && part != "." && part != ".." && part.back() != ':') {
      text[i] = '\0';
      error = 0;
      const bool isFolder = dos::findFirst(text, dos::kHiddenAndSystem | dos::kFolder, found, error) &&
                            (found.attributes & dos::kFolder) != 0;
      text[i] = path[i];
      if (!isFolder) {
        if (error == dos::kFileNotFound || error == dos::kNoMoreFiles || error == 0) error = dos::kPathNotFound;
        refuse(facts, PathFacts::Kind::missingFolder, error,
               error == dos::kPathNotFound ? code::pathNotFound : codeForDosError(error));
        facts.found.assign(path.substr(0, partStart));
        return facts;
      }
    }
    partStart = i + 1;
  }
  facts.found.assign(path.substr(0, partStart));  // the folder, then the name in it
  facts.folderWritable = true;
  if (!dos::findFirst(text, dos::kHiddenAndSystem | dos::kFolder, found, error)) {
    if (error != dos::kFileNotFound && error != dos::kNoMoreFiles) {
      // Every folder looked for is there: what DOS did not find is the drive, or
      // a "." or ".." on the way.
      refuse(facts, PathFacts::Kind::missingFolder, error, codeForDosError(error));
      if (error == dos::kPathNotFound) facts.found.clear();
      return facts;
    }
    facts.kind = PathFacts::Kind::newFile;
    facts.found += upperCased(path.substr(partStart));
    facts.writeLimit = freeSpace(path);
    return facts;
  }
  facts.found += found.name;
  if ((found.attributes & dos::kDevice) != 0) {
    facts.kind = PathFacts::Kind::device;
  } else if ((found.attributes & dos::kFolder) != 0) {
    refuse(facts, PathFacts::Kind::directory, dos::kAccessDenied, code::accessDenied);
  } else {
    facts.kind = PathFacts::Kind::existingFile;
    if ((found.attributes & dos::kReadOnly) != 0) {
      refuse(facts, PathFacts::Kind::existingFile, dos::kAccessDenied, code::accessDenied);
    } else {
      facts.writeLimit = freeSpace(path);
    }
  }
  return facts;
}

class DosInspector final : public PathInspector {
 public:
  PathFacts inspectPath(std::string_view path) override {
    const PathOpening use = pathOpening(path, Direction::writing, HostSystem::dos);
    if (use.kind == PathOpening::Kind::file) return fileFacts(path);
    PathFacts facts = factsOfDevice(use);
    if (use.kind == PathOpening::Kind::standardOutput) facts.found = "the local screen";
    // A device this DOS lacks fails the run as a device that fails.
    dos::Found found{};
    int error = 0;
    if (use.kind == PathOpening::Kind::systemDevice &&
        !(dos::findFirst(use.systemName, dos::kHiddenAndSystem, found, error) &&
          (found.attributes & dos::kDevice) != 0)) {
      facts.kind = PathFacts::Kind::refused;
      facts.createCode = code::deviceFault;
      facts.reason = std::string("DOS has no device ") + use.systemName;
    }
    return facts;
  }

  std::string systemErrorText(int systemError) override {
    if (systemError == 0) return std::string();
    const std::string_view words = dosErrorWords(systemError);
    return words.empty() ? "DOS error " + std::to_string(systemError) : std::string(words);
  }

  // The current drive and its current folder, as "C:\BBS".
  std::string workingFolder() override {
    dos::Registers drive{.ax = dos::word(0x19, 0)};
    dos::dosCall(drive);
    char folder[3 + 64] = {static_cast<char>('A' + (drive.ax & 0xFF)), ':', '\\'};
    std::uint16_t ax = dos::word(0x47, 0);
    bool failed = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(0), "S"(folder + 3) : "memory");
    return failed ? std::string() : std::string(folder);
  }

  // DOS has no users and no permissions: every run passes the same tests.
  std::string userName() override { return std::string(); }
  bool runsAsRoot() override { return false; }
};

}  // namespace

PathInspector& systemPathInspector() {
  static DosInspector inspector;
  return inspector;
}

}  // namespace solvarin
