// The platform on POSIX systems: the console on standard error, files through
// file descriptors, names matched the way a board's case-blind world expects.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "platform/handle_table.h"
#include "platform/path_inspector.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"

namespace solvarin {

namespace {

// `error` is the errno that says why, 0 when the system said nothing.
[[noreturn]] void fail(std::int16_t code, int error = 0) { raiseRunError(RunError{code, error}); }

// errno to run-error code. A missing last component is told apart by the caller.
std::int16_t codeForErrno(int error) {
  if (error == ENOENT || error == ENOTDIR) return code::pathNotFound;
  if (error == EACCES || error == EPERM || error == EISDIR) return code::accessDenied;
  if (error == EMFILE || error == ENFILE) return code::tooManyFiles;
  // A file-size limit (SIGXFSZ is ignored) fails the write as a full disk would.
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return code::diskFull;
  if (error == EROFS) return code::writeProtected;
  if (error == EIO) return code::diskFault;
  if (error == ENOMEM) return code::outOfMemory;
  return code::otherFailure;
}

[[noreturn]] void failWithErrno() {
  const int error = errno;
  fail(codeForErrno(error), error);
}

enum class Kind { missing, directory, other };

// A folder open for looking names up in it (the working directory is AT_FDCWD), and
// its status once it is known.
struct OpenFolder {
  int fd = AT_FDCWD;
  // The root is not opened but named: its names are looked up whole ("/tmp"), as
  // an emulator that maps the root elsewhere (qemu-user's -L) maps only whole names.
  bool root = false;
  bool known = false;
  struct stat info {};

  OpenFolder() = default;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder() { closeFolder(); }
  void closeFolder() {
    if (fd >= 0) ::close(fd);
    fd = AT_FDCWD;
    root = false;
  }
};

// How a name in the folder is given to the system, from the folder's descriptor.
std::string nameIn(const OpenFolder& folder, const std::string& name) {
  if (folder.root) return "/" + name;
  return name.empty() ? std::string(".") : name;
}

// How the folder itself is given to the system.
const char* selfOf(const OpenFolder& folder) { return folder.root ? "/" : "."; }

// What `name` in the folder open as `folder` is; `info` gets its status. Looked up
// from the folder, so that a lookup costs the same however deep the folder lies.
Kind kindAt(const OpenFolder& folder, const std::string& name, struct stat& info) {
  if (::fstatat(folder.fd, nameIn(folder, name).c_str(), &info, 0) == 0) {
    return S_ISDIR(info.st_mode) ? Kind::directory : Kind::other;
  }
  if (errno != ENOENT) failWithErrno();
  return Kind::missing;
}

// Moves `folder` on to its entry `name`, a folder whose status is `info`, for the
// next lookups.
void enterFolder(OpenFolder& folder, const std::string& name, const struct stat& info) {
  const int fd = ::openat(folder.fd, nameIn(folder, name).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) failWithErrno();
  folder.closeFolder();
  folder.fd = fd;
  folder.known = true;
  folder.info = info;
}

// The folder's status, asked for the first time it is needed.
const struct stat& statusOf(OpenFolder& folder) {
  if (!folder.known && ::fstatat(folder.fd, selfOf(folder), &folder.info, 0) != 0) failWithErrno();
  folder.known = true;
  return folder.info;
}

// Opens the folder `path` names (the working directory when empty) for lookups.
void enterFolderNamed(OpenFolder& folder, const std::string& path) {
  folder.closeFolder();
  folder.known = false;
  folder.root = path == "/";
  if (path.empty() || folder.root) return;
  folder.fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder.fd < 0) {
    folder.fd = AT_FDCWD;
    failWithErrno();
  }
}

// What a run learnt of a folder while it stayed as it was: its names, once listed
// (each ended by a NUL, in the order the folder gave them), and the spelling each
// name looked up there came to
// (none when nothing matched). Kept with the folder's times: while they are the
// same, so are its names, and the folder is neither listed nor searched again.
struct FolderMemo {
  timespec modified;
  timespec changed;
  bool listed = false;
  std::string names;
  std::map<std::string, std::optional<std::string>, std::less<>> spellings;
};

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The folders of this process (a run, or a check), by device and inode.
std::map<std::pair<dev_t, ino_t>, FolderMemo>& folderMemos() {
  static std::map<std::pair<dev_t, ino_t>, FolderMemo> kept;
  return kept;
}

// A file system stamps a change with a clock that may move in steps (a timer tick),
// so a name added in the same step as the change before a lookup leaves the
// folder's times as they were. A folder is remembered only when its last change is
// older than the longest such step: then any later change shows in its times.
constexpr std::int64_t kTimeStepNanoseconds = 100'000'000;

std::int64_t nanoseconds(const timespec& time) {
  constexpr std::int64_t kPerSecond = 1'000'000'000;
  return static_cast<std::int64_t>(time.tv_sec) * kPerSecond + time.tv_nsec;
}

bool settled(const struct stat& info) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t lastChange = std::max(nanoseconds(info.st_mtim), nanoseconds(info.st_ctim));
  return lastChange < nanoseconds(now) - kTimeStepNanoseconds;
}

// What this run knows of the folder whose status is `info`, begun afresh when the
// folder changed; none for a folder that changed too lately to be remembered.
FolderMemo* memoOf(const struct stat& info) {
  auto& memos = folderMemos();
  const auto key = std::make_pair(info.st_dev, info.st_ino);
  const auto known = memos.find(key);
  if (known != memos.end() && sameTime(known->second.modified, info.st_mtim) &&
      sameTime(known->second.changed, info.st_ctim)) {
    return &known->second;
  }
  if (known != memos.end()) memos.erase(known);
  if (!settled(info)) return nullptr;
  return &memos.emplace(key, FolderMemo{info.st_mtim, info.st_ctim, false, {}, {}}).first->second;
}

// Reads the folder open as `folder` once, offering each entry to `offer`, and keeps
// its names in `memo` when there is one. False, with errno set, when the folder
// cannot be listed.
template <typename Offer>
bool listFolder(const OpenFolder& folder, FolderMemo* memo, Offer&& offer) {
  const int fd = ::openat(folder.fd, selfOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  std::string names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    offer(name);
    if (memo != nullptr) names.append(name).push_back('\0');
  }
  ::closedir(dir);
  if (memo != nullptr) {
    memo->names = std::move(names);
    memo->listed = true;
  }
  return true;
}

// Offers each name of a folder's kept listing to `offer`.
template <typename Offer>
void offerKept(const FolderMemo& memo, Offer&& offer) {
  std::string_view names = memo.names;
  while (!names.empty()) {
    const std::size_t end = names.find('\0');
    offer(names.substr(0, end));
    names.remove_prefix(end + 1);
  }
}

// Offers each entry of `directory` to `offer`: from this run's listing of it, else
// as it is read. False, with errno set, when the directory cannot be listed.
template <typename Offer>
bool forEachEntry(const std::string& directory, Offer&& offer) {
  OpenFolder folder;
  folder.root = directory == "/";
  if (!directory.empty() && !folder.root) {
    folder.fd = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) return false;
  }
  folder.known = ::fstatat(folder.fd, selfOf(folder), &folder.info, 0) == 0;
  FolderMemo* memo = folder.known ? memoOf(folder.info) : nullptr;
  if (memo != nullptr && memo->listed) {
    offerKept(*memo, offer);
    return true;
  }
  return listFolder(folder, memo, offer);
}

// Looking up a name's spellings one by one costs a lookup each, 2 to the power of
// its letters; listing the folder costs a read of each entry. The folder's size in
// bytes stands for its number of entries, at this many bytes an entry or more
// (ext4 and XFS take a block at least, tmpfs 20 bytes an entry, btrfs twice the
// name), and a lookup of a missing name costs about two entries' reading.
constexpr off_t kBytesPerEntry = 32;
constexpr off_t kEntriesPerLookup = 2;
constexpr std::size_t kMostSpelledLetters = 16;

bool spellingsCostLess(const struct stat& folder, std::size_t letters) {
  if (letters > kMostSpelledLetters) return false;
  const auto spellings = static_cast<off_t>(std::uint64_t{1} << letters);
  return spellings * kEntriesPerLookup <= folder.st_size / kBytesPerEntry;
}

// The spelling of `name` that the folder open as `folder` holds and that comes
// first in byte order, tried one spelling at a time in that order. A link is an
// entry whether or not it leads anywhere, as in a listing.
std::optional<std::string> firstSpellingIn(const OpenFolder& folder, std::string_view name) {
  const std::uint64_t spellings = std::uint64_t{1} << letterCount(name);
  for (std::uint64_t variant = 0; variant < spellings; ++variant) {
    std::string spelling = caseVariant(name, variant);
    struct stat info {};
    if (::fstatat(folder.fd, nameIn(folder, spelling).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return spelling;
    if (errno != ENOENT) failWithErrno();
  }
  return std::nullopt;
}

// The entry of the folder open as `folder` that equals `name` ignoring case, the
// bytewise smallest of several: from this run's listing of the folder; else by its
// spellings where trying them costs less than listing a large folder; else as the
// folder's entries are read, which keeps them for the next name. A folder that can
// be entered but not listed has no such entry; any other failure to list it (no
// memory, no descriptor left) is the run's failure.
std::optional<std::string> caseInsensitiveEntry(const OpenFolder& folder, FolderMemo* memo, std::string_view name) {
  if (memo != nullptr && memo->listed) {
    std::optional<std::string> best;
    offerKept(*memo, [&](std::string_view entry) { keepSmallestMatch(name, entry, best); });
    return best;
  }
  if (spellingsCostLess(folder.info, letterCount(name))) {
    std::optional<std::string> spelling = firstSpellingIn(folder, name);
    if (!spelling || ::faccessat(folder.fd, selfOf(folder), R_OK, AT_EACCESS) == 0) return spelling;
    if (errno == EACCES) return std::nullopt;
    failWithErrno();
  }
  std::optional<std::string> best;
  if (!listFolder(folder, memo, [&](std::string_view entry) { keepSmallestMatch(name, entry, best); })) {
    if (errno == EACCES) return std::nullopt;
    failWithErrno();
  }
  return best;
}

// The spelling that `name`, missing as written, means in the folder open as
// `folder`: its upper-cased spelling, else any entry equal to it ignoring case; none
// when nothing matches.
std::optional<std::string> otherSpellingIn(const OpenFolder& folder, FolderMemo* memo, const std::string& name) {
  struct stat info {};
  const std::string upper = upperCased(name);
  if (upper != name && kindAt(folder, upper, info) != Kind::missing) return upper;
  return caseInsensitiveEntry(folder, memo, name);
}

struct Entry {
  std::string name;
  Kind kind;
};

// The entry a spelling found for `name` names; a missing one is given the
// upper-cased name. `info` gets its status.
Entry entryFor(const OpenFolder& folder, const std::optional<std::string>& spelling, const std::string& name,
               struct stat& info) {
  if (!spelling) return Entry{upperCased(name), Kind::missing};
  return Entry{*spelling, kindAt(folder, *spelling, info)};
}

// The entry of the folder open as `folder` that `name` means: as this run found it
// there before while the folder stayed as it was; else the name as written, else the
// spelling otherSpellingIn finds. `info` gets its status.
Entry findEntryIn(OpenFolder& folder, const std::string& name, struct stat& info) {
  FolderMemo* memo = folder.known ? memoOf(folder.info) : nullptr;
  if (memo != nullptr) {
    const auto known = memo->spellings.find(name);
    if (known != memo->spellings.end()) return entryFor(folder, known->second, name, info);
  }
  if (const Kind kind = kindAt(folder, name, info); kind != Kind::missing) return Entry{name, kind};
  if (memo == nullptr) memo = memoOf(statusOf(folder));
  std::optional<std::string> spelling = otherSpellingIn(folder, memo, name);
  if (memo != nullptr) memo->spellings.emplace(name, spelling);
  return entryFor(folder, spelling, name, info);
}

// The same for `directory` named by its path (empty, or ending in "/").
Entry findEntry(const std::string& directory, const std::string& name) {
  OpenFolder folder;
  enterFolderNamed(folder, directory);
  struct stat info {};
  return findEntryIn(folder, name, info);
}

struct ResolvedPath {
  std::string path;
  bool exists;
};

// A path with "/" for every "\": both separate.
std::string slashed(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

// The folder a path's walk starts in: the root for an absolute path, else the
// working directory.
std::string startFolder(const std::string& path) { return !path.empty() && path[0] == '/' ? "/" : ""; }

// Looks up each part of the path but the last, a component at a time, each in the
// folder the part before it found (`at`, which ends open on the last folder), adding
// each folder found to `folder` (so that a failure leaves it as far as the walk
// got); `onPart` is told of each part and the entry taken for it. Returns the part
// that is missing or is not a folder, if one stopped the walk.
template <typename OnPart>
std::optional<Entry> walkFoldersFrom(OpenFolder& at, std::string& folder, const std::vector<std::string>& components,
                                     OnPart&& onPart) {
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    struct stat info {};
    Entry entry = findEntryIn(at, components[i], info);
    onPart(folder, components[i], entry);
    if (entry.kind != Kind::directory) return entry;
    folder += entry.name;
    folder += '/';
    enterFolder(at, entry.name, info);
  }
  return std::nullopt;
}

template <typename OnPart>
std::optional<Entry> walkFolders(std::string& folder, const std::vector<std::string>& components, OnPart&& onPart) {
  OpenFolder at;
  enterFolderNamed(at, folder);
  return walkFoldersFrom(at, folder, components, onPart);
}

// What the system says of a part that stopped the walk.
int errnoForStop(const Entry& stoppedAt) { return stoppedAt.kind == Kind::missing ? ENOENT : ENOTDIR; }

// Walks the path a component at a time. A directory on the way that is missing or
// is not a directory is code 76. A missing last component is left to the caller,
// with the upper-cased name it would be created under.
ResolvedPath resolve(const std::string& path) {
  const std::vector<std::string> components = pathComponents(path);
  std::string folder = startFolder(path);
  OpenFolder at;
  enterFolderNamed(at, folder);
  const auto ignore = [](const std::string&, const std::string&, const Entry&) {};
  if (const std::optional<Entry> stoppedAt = walkFoldersFrom(at, folder, components, ignore)) {
    fail(code::pathNotFound, errnoForStop(*stoppedAt));
  }
  struct stat info {};
  const Entry last = findEntryIn(at, components.back(), info);
  return ResolvedPath{folder + last.name, last.kind != Kind::missing};
}

// An open descriptor, and whether it is a regular file.
struct Opened {
  int fd;
  bool regular;
};

// Opens without waiting in open: a FIFO with no writer, or a serial port without a
// carrier, would hold the run there. Once open, reads and writes wait as usual, so a
// FIFO with no writer reads as empty, and one with no reader fails to open for writing.
// Non-blocking mode changes nothing for a regular file, so only another kind of file
// has it cleared. On failure the descriptor is -1 with errno set.
Opened openWithoutWaiting(const char* path, int flags) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Opened{fd, false};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return Opened{-1, false};
  }
  const bool regular = S_ISREG(info.st_mode);
  if (!regular) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  }
  return Opened{fd, regular};
}

// Opens the path as written when it is there, as on a case-sensitive system; only
// when some part of it is missing is it looked up a component at a time. `create`
// makes a file that no entry matches. A missing file to read, in a folder that
// exists, is nothing.
std::optional<Opened> openMatching(std::string_view path, int flags, bool create) {
  const std::string asWritten = slashed(path);
  if (asWritten.find_first_not_of('/') == std::string::npos) return std::nullopt;
  const Opened opened = openWithoutWaiting(asWritten.c_str(), flags);
  if (opened.fd >= 0) return opened;
  if (errno != ENOENT) failWithErrno();

  const ResolvedPath resolved = resolve(asWritten);
  if (!resolved.exists && !create) return std::nullopt;
  const Opened matched = openWithoutWaiting(resolved.path.c_str(), flags | (create ? O_CREAT : 0));
  if (matched.fd < 0) failWithErrno();
  return matched;
}

std::string reasonFor(int error) { return error == 0 ? std::string() : std::strerror(error); }

bool canWrite(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A path that names no file: what the shared rules decide, and whether the
// device the system names is there to be written.
PathFacts deviceFacts(const PathOpening& use) {
  PathFacts facts = factsOfDevice(use);
  if (use.kind == PathOpening::Kind::systemDevice && !canWrite(use.systemName)) {
    facts.createCode = code::deviceFault;
    facts.reason = reasonFor(errno);
  }
  return facts;
}

// Several entries of `directory` equal to `name` ignoring case, and the one findEntry takes.
void noteChoice(PathFacts& facts, const std::string& directory, const std::string& name, const std::string& chosen) {
  CaseBlindChoice choice{{}, chosen};
  static_cast<void>(forEachEntry(directory, [&](std::string_view entry) {
    if (equalIgnoringCase(entry, name)) choice.entries.emplace_back(entry);
  }));
  std::sort(choice.entries.begin(), choice.entries.end());
  if (choice.entries.size() > 1) facts.choices.push_back(std::move(choice));
}

// The folder part of a path, with its "/"; empty for a bare name.
std::string folderPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The system's words for why `folder` cannot be listed; empty when it can.
std::string listingRefusal(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return reasonFor(errno);
  ::closedir(dir);
  return "";
}

// Where the symbolic links from `path` end: the first path on the way that is no
// link, or is missing. As many links as the system follows in one lookup.
std::string linkEnd(std::string path) {
  constexpr int kMostLinks = 40;
  struct stat info {};
  for (int hops = 0; hops < kMostLinks && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode); ++hops) {
    std::vector<char> target(static_cast<std::size_t>(info.st_size) + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) break;
    const std::string text(target.data(), static_cast<std::size_t>(length));
    path = text.front() == '/' ? text : folderPart(path).append(text);
  }
  return path;
}

bool isLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// ---- The display file replaced in one step.
//
// The greeting is written in full beside the display file and renamed over it: a
// reader sees the old file or the new one, never an emptied or a partly written
// one. Where the system can, it is written into a file with no name at all, which
// gets one only the moment before the rename. Runs that share a folder each take
// one of kTemporaryNames names beside the file, ".00.NAME" to ".31.NAME", and hold
// the lock on the file under it until it is in place: a file there that nobody
// holds the lock on is what a run that was stopped left, and any run removes it.

// A name is held only from its link to the rename where the file has none before,
// and for the whole write elsewhere: more runs than this writing one folder at the
// same moment write in place under the lock.
constexpr int kTemporaryNames = 32;

struct Replacement {
  // cppcheck-suppress unusedStructMember ; read through the open file's optional
  std::string target;  // the file the greeting replaces, links followed
  // The names beside it, ".NN." and its own name after its folder; `number` is
  // where the two digits stand.
  std::string temporary;
  std::size_t number = 0;
  bool named = false;  // whether the file written has one of those names yet
};

void chooseTemporaryName(Replacement& replacement, int n) {
  replacement.temporary[replacement.number] = static_cast<char>('0' + n / 10);
  replacement.temporary[replacement.number + 1] = static_cast<char>('0' + n % 10);
}

bool lockedWaiting(int fd) {
  int locked = 0;
  while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  return locked == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` still names the file open as `fd`.
bool stillNamed(int fd, const char* name) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(name, &named) == 0 && sameFile(opened, named);
}

// Opens `name` and takes its lock at once when nobody holds it; -1 when the name
// is missing, is no regular file, or is held: a live run's file.
int unheldFile(const char* name) {
  int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno == EACCES) fd = ::open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, name)) {
    return fd;
  }
  ::close(fd);
  return -1;
}

// Whether `name` is a file that a stopped run left beside the display file.
bool isLeftover(const char* name) {
  const int fd = unheldFile(name);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Removes what a stopped run left under `name`; true when the name is free now.
bool removedIfLeftover(const char* name) {
  const int fd = unheldFile(name);
  if (fd < 0) return false;
  const bool removed = ::unlink(name) == 0;
  ::close(fd);
  return removed;
}

// Where the replacement can be made: a regular file of this user's that it may
// write, with no other name (a hard link would be cut off), or a new file, in a
// folder this user may add a file to. A file with no name left is one that another
// run is renaming its own over, and is replaced like any other. Its permission bits
// go to the new file. Anywhere else (a device, a FIFO, another user's file, a
// folder that takes no new file) the file is written in place under its lock.
std::optional<Replacement> replacementFor(const std::string& name, mode_t& mode) {
  std::string target = name;
  struct stat info {};
  if (::lstat(name.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      char* const real = ::realpath(name.c_str(), nullptr);
      if (real == nullptr) return std::nullopt;
      target = real;
      std::free(real);
      if (::stat(target.c_str(), &info) != 0) return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1 || info.st_uid != ::geteuid() || !canWrite(target)) {
      return std::nullopt;
    }
    mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return std::nullopt;
  } else {
    mode = 0;  // a new file: the process's own file-creation mask decides
  }
  const std::string folder = folderPart(target);
  if (!canWrite(folder)) return std::nullopt;
  Replacement replacement{target, folder + ".00." + target.substr(folder.size()), folder.size() + 1, false};
  return replacement;
}

// Each name beside the display file that a stopped run left.
std::vector<std::string> leftoversBeside(const std::string& name) {
  mode_t mode = 0;
  std::optional<Replacement> replacement = replacementFor(name, mode);
  std::vector<std::string> found;
  if (!replacement) return found;
  for (int n = 0; n < kTemporaryNames; ++n) {
    chooseTemporaryName(*replacement, n);
    if (isLeftover(replacement->temporary.c_str())) found.push_back(replacement->temporary);
  }
  return found;
}

// Gives the file its mode and takes its lock: false, with errno set, when it cannot.
bool readied(int fd, mode_t mode) { return (mode == 0 || ::fchmod(fd, mode) == 0) && lockedWaiting(fd); }

// A file with no name in the display file's folder, locked, with the old file's
// mode; -1 where the system makes no such file.
int unnamedTemporary(const Replacement& replacement, mode_t mode) {
#ifdef O_TMPFILE
  const std::string folder = replacement.temporary.substr(0, replacement.number - 1);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (readied(fd, mode)) return fd;
  ::close(fd);
#else
  static_cast<void>(replacement);
  static_cast<void>(mode);
#endif
  return -1;
}

// What became of an attempt to put a file under one of the names beside the
// display file.
enum class Claim { made, taken, failed };

// Tries each name beside the display file in turn with `make`, removing what a
// stopped run left under one on the way; `make` answers `taken` when a live run
// holds the name. Failure leaves errno set.
template <typename Make>
bool claimedAName(Replacement& replacement, Make&& make) {
  for (int n = 0; n < kTemporaryNames; ++n) {
    chooseTemporaryName(replacement, n);
    Claim claim = make(replacement.temporary.c_str());
    // A name a stopped run left is free once removed.
    if (claim == Claim::taken && removedIfLeftover(replacement.temporary.c_str())) {
      claim = make(replacement.temporary.c_str());
    }
    if (claim == Claim::made) {
      replacement.named = true;
      return true;
    }
    if (claim == Claim::failed) return false;
  }
  errno = EEXIST;
  return false;
}

// Makes a file under the first free name beside the display file and holds its
// lock: -1, with errno set, when it cannot. A file just made under a name is
// another run's once that run holds its lock.
int namedTemporary(Replacement& replacement, mode_t mode) {
  int fd = -1;
  const auto make = [&fd, mode](const char* name) {
    fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return errno == EEXIST ? Claim::taken : Claim::failed;
    if ((mode == 0 || ::fchmod(fd, mode) == 0) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, name)) {
      return Claim::made;
    }
    ::close(fd);
    fd = -1;
    return Claim::taken;
  };
  return claimedAName(replacement, make) ? fd : -1;
}

// Gives the unnamed file open as `fd` the first free name beside the display file;
// false, with errno set, when the system cannot.
bool linkedUnderAName(Replacement& replacement, int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const auto make = [&self](const char* name) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return Claim::made;
    return errno == EEXIST ? Claim::taken : Claim::failed;
  };
  return claimedAName(replacement, make);
}

// Stores all of `bytes`; false, with errno set, when it cannot.
bool wroteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Where an unnamed file cannot be given a name (no /proc to name it by), what was
// written to it is copied to a file under a name beside the display file: that
// file's descriptor, or -1 with errno set.
int copiedUnderAName(Replacement& replacement, int unnamed) {
  struct stat info {};
  if (::fstat(unnamed, &info) != 0) return -1;
  const int named = namedTemporary(replacement, info.st_mode & 07777);
  if (named < 0) return -1;
  char buffer[512];
  for (off_t at = 0;;) {
    const ssize_t count = ::pread(unnamed, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) return named;
    if (count < 0 || !wroteAll(named, std::string_view(buffer, static_cast<std::size_t>(count)))) break;
    at += count;
  }
  const int error = errno;
  static_cast<void>(::unlink(replacement.temporary.c_str()));
  ::close(named);
  errno = error;
  return -1;
}

// Removes what stopped runs left beside the display file, after a run put its own
// in place. Each name is looked up in the folder itself, which costs the system
// one step a name.
void removeLeftovers(Replacement& replacement) {
  const std::string folder = replacement.temporary.substr(0, replacement.number - 1);
  const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  for (int n = 0; n < kTemporaryNames; ++n) {
    chooseTemporaryName(replacement, n);
    const char* const name = replacement.temporary.c_str() + replacement.number - 1;
    struct stat info {};
    if (::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      static_cast<void>(removedIfLeftover(replacement.temporary.c_str()));
    }
  }
  ::close(directory);
}

// The room a write has in a regular file on the file system holding `path`: its
// free space (with the blocks the file has already, `held` bytes, where it is
// written over in place) or the file-size limit, whichever is less. The free space
// is what any user may take: the blocks a file system keeps back for root are left
// out, as the board's user cannot have them, even when the check runs as root.
std::optional<WriteLimit> writeLimitAt(const std::string& path, std::uint64_t held) {
  std::optional<WriteLimit> limit;
  struct statvfs space {};
  if (::statvfs(path.empty() ? "." : path.c_str(), &space) == 0 && space.f_frsize > 0) {
    limit = WriteLimit{std::uint64_t{space.f_bavail} * space.f_frsize + held, code::diskFull, reasonFor(ENOSPC),
                       "the free space on its file system"};
  }
  struct rlimit size {};
  if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY &&
      (!limit || size.rlim_cur < limit->bytes)) {
    limit = WriteLimit{static_cast<std::uint64_t>(size.rlim_cur), codeForErrno(EFBIG), reasonFor(EFBIG),
                       "the file-size limit of this process"};
  }
  return limit;
}

// Whether the file system holding `folder` has no file left to give (where it
// counts its files at all).
bool outOfFiles(const std::string& folder) {
  struct statvfs space {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &space) != 0 || space.f_files == 0) return false;
  return space.f_favail == 0;
}

// A file to be created in `folder`: whether the folder takes it, and its room there.
void newFileFacts(PathFacts& facts, const std::string& folder) {
  facts.kind = PathFacts::Kind::newFile;
  // The folder of a link's missing end may itself be missing.
  struct stat info {};
  int error = 0;
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) {
    error = errno;
  } else if (!S_ISDIR(info.st_mode)) {
    error = ENOTDIR;
  }
  if (error != 0) {
    facts.createCode = codeForErrno(error);
    facts.reason = reasonFor(error);
    return;
  }
  facts.folderWritable = canWrite(folder);
  if (!facts.folderWritable) {
    facts.createCode = codeForErrno(errno);
    facts.reason = reasonFor(errno);
  } else if (outOfFiles(folder)) {
    facts.createCode = code::diskFull;
    facts.reason = reasonFor(ENOSPC);
  }
  facts.writeLimit = writeLimitAt(folder, 0);
}

// A last part that is there and is no directory: opened as it is, for writing.
void existingFacts(PathFacts& facts) {
  struct stat info {};
  if (::stat(facts.found.c_str(), &info) != 0) {
    facts.kind = PathFacts::Kind::existingFile;
    facts.createCode = codeForErrno(errno);
    facts.reason = reasonFor(errno);
    return;
  }
  if (S_ISFIFO(info.st_mode)) {
    facts.kind = PathFacts::Kind::fifo;
  } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    facts.kind = PathFacts::Kind::deviceFile;
  } else {
    facts.kind = PathFacts::Kind::existingFile;
    if (S_ISSOCK(info.st_mode)) {
      // No file descriptor opens a socket by its name.
      facts.createCode = codeForErrno(ENXIO);
      facts.reason = reasonFor(ENXIO);
      return;
    }
    // A file replaced in one step is written whole beside the old one first, which
    // keeps its blocks until the new one is in place; one written over in place
    // has the old one's blocks.
    mode_t mode = 0;
    if (replacementFor(facts.found, mode)) {
      facts.writeLimit = writeLimitAt(facts.found, 0);
      if (outOfFiles(folderPart(facts.found))) {
        facts.createCode = code::diskFull;
        facts.reason = reasonFor(ENOSPC);
        return;
      }
    } else {
      constexpr std::uint64_t kBlockBytes = 512;  // the unit of st_blocks
      facts.writeLimit = writeLimitAt(facts.found, static_cast<std::uint64_t>(info.st_blocks) * kBlockBytes);
    }
  }
  if (!canWrite(facts.found)) {
    facts.createCode = codeForErrno(errno);
    facts.reason = reasonFor(errno);
  }
}

// The last part of a path whose folder was found. A link whose end is missing
// makes a run create that end.
void lastPartFacts(PathFacts& facts, const std::string& folder, const Entry& last) {
  const std::string named = folder + last.name;
  if (isLink(named)) {
    facts.linkTarget = linkEnd(named);
    if (last.kind != Kind::missing) {
      char* const resolved = ::realpath(named.c_str(), nullptr);
      if (resolved != nullptr) facts.linkTarget = resolved;
      std::free(resolved);
    }
  }
  if (last.kind == Kind::directory) {
    facts.kind = PathFacts::Kind::directory;
    facts.folderWritable = canWrite(folder);
    facts.createCode = code::accessDenied;
    facts.reason = reasonFor(EISDIR);
  } else if (last.kind == Kind::other) {
    facts.folderWritable = canWrite(folder);
    existingFacts(facts);
  } else if (!facts.linkTarget.empty()) {
    newFileFacts(facts, folderPart(facts.linkTarget));
  } else {
    facts.unlisted = listingRefusal(folder);
    newFileFacts(facts, folder);
  }
  if (last.kind != Kind::directory) facts.leftovers = leftoversBeside(named);
}

// The path looked up as openMatching looks it up: as written when it is there,
// else a component at a time.
PathFacts fileFacts(std::string_view path) {
  PathFacts facts;
  const std::string asWritten = slashed(path);
  const std::vector<std::string> components = pathComponents(asWritten);
  std::string folder = startFolder(asWritten);
  const auto noteEachChoice = [&facts](const std::string& in, const std::string& part, const Entry& entry) {
    noteChoice(facts, in, part, entry.name);
  };
  const std::optional<RunError> failure = trapped([&] {
    if (const std::optional<Entry> stoppedAt = walkFolders(folder, components, noteEachChoice)) {
      facts.found = folder;
      facts.createCode = code::pathNotFound;
      facts.reason = reasonFor(errnoForStop(*stoppedAt));
      if (stoppedAt->kind == Kind::missing) facts.unlisted = listingRefusal(folder);
      return;
    }
    if (components.empty()) {
      facts.found = folder;
      facts.createCode = code::fileNotFound;
      facts.reason = reasonFor(ENOENT);
      return;
    }
    const Entry last = findEntry(folder, components.back());
    noteChoice(facts, folder, components.back(), last.name);
    struct stat info {};
    const bool openedAsWritten = ::stat(asWritten.c_str(), &info) == 0;
    facts.found = openedAsWritten ? asWritten : folder + last.name;
    lastPartFacts(facts, folder, last);
  });
  if (failure) {
    // A folder on the way that cannot be searched or listed.
    facts.found = folder;
    facts.createCode = failure->code;
    facts.reason = reasonFor(failure->systemError);
  }
  return facts;
}

FileTime fileTimeOf(const timespec& written) {
  std::tm local{};
  ::localtime_r(&written.tv_sec, &local);
  return FileTime{static_cast<std::int64_t>(written.tv_sec),
                  static_cast<std::int32_t>(written.tv_nsec),
                  CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec};
}

// The regular file a path names, looked up as openMatching looks it up.
std::optional<FileTime> regularFileTime(std::string_view path) {
  const std::string asWritten = slashed(path);
  if (asWritten.find_first_not_of('/') == std::string::npos) return std::nullopt;
  std::optional<FileTime> time;
  static_cast<void>(trapped([&] {
    struct stat info {};
    if (::stat(asWritten.c_str(), &info) != 0) {
      if (errno != ENOENT) return;
      const ResolvedPath resolved = resolve(asWritten);
      if (!resolved.exists || ::stat(resolved.path.c_str(), &info) != 0) return;
    }
    if (S_ISREG(info.st_mode)) time = fileTimeOf(info.st_mtim);
  }));
  return time;
}

// The name a path to write takes: as written when that names anything, a link
// included; else as a run looks it up, the upper-cased name for a new file.
std::string nameForWriting(std::string_view path) {
  std::string asWritten = slashed(path);
  if (asWritten.find_first_not_of('/') == std::string::npos) fail(code::fileNotFound, ENOENT);
  struct stat info {};
  if (::lstat(asWritten.c_str(), &info) == 0) return asWritten;
  if (errno != ENOENT) failWithErrno();
  return resolve(asWritten).path;
}

// A file to write in place is opened without truncating and locked: runs that
// share an output directory write one after another, each leaving one whole file.
// The lock goes with the descriptor when it is closed. A special file (a FIFO, a
// device the sysop linked in) is written as it is.
int lockedInPlace(Opened file) {
  if (!file.regular) return file.fd;
  if (lockedWaiting(file.fd)) return file.fd;
  const int error = errno;
  ::close(file.fd);
  fail(codeForErrno(error), error);
}

// Waits until a descriptor that was made non-blocking by whoever shares it (a
// standard stream) is ready again, as a blocking one would have waited.
bool waitedUntilReady(int fd, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd wanted{fd, events, 0};
  while (::poll(&wanted, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

// The console is the sysop's screen: a failure to show a line does not stop the job.
// Nothing here allocates: the error trap writes through it when memory has run out.
void writeConsole(std::string_view text, std::string_view lineEnd = {}) {
  for (std::string_view part : {text, lineEnd}) {
    while (!part.empty()) {
      const ssize_t count = ::write(STDERR_FILENO, part.data(), part.size());
      if (count < 0 && (errno == EINTR || waitedUntilReady(STDERR_FILENO, POLLOUT))) continue;
      if (count <= 0) return;
      part.remove_prefix(static_cast<std::size_t>(count));
    }
  }
}

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

// Set while the cursor is hidden, for the handler of the signals that end a run.
volatile std::sig_atomic_t cursorHidden = 0;

constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};

extern "C" {
// Shows the cursor again, then ends the process as the signal would have: the
// signal is held while its handler runs, and is delivered once it returns.
static void showCursorAndEnd(int signal) {
  const int savedErrno = errno;
  if (cursorHidden != 0) static_cast<void>(::write(STDERR_FILENO, kShowCursor.data(), kShowCursor.size()));
  static_cast<void>(std::signal(signal, SIG_DFL));
  static_cast<void>(std::raise(signal));
  errno = savedErrno;
}
}

// Signals that the board left ignored stay ignored.
void showCursorOnEndingSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = showCursorAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

struct OpenFile {
  int fd = -1;
  bool isDevice = false;
  bool ownsDescriptor = true;  // standard input and output are borrowed, not closed
  bool isOpen = false;
  std::optional<Replacement> replacement;  // renamed over its target when closed
  bool inPlace = false;                    // a regular file written over, cut to `written` when closed
  std::uint64_t written = 0;
};

// A write in place changes nothing until the file has the room for all of it: the
// file-size limit allows it, and the blocks it needs are the file's already.
void makeRoomInPlace(int fd, std::uint64_t from, std::size_t count) {
  struct rlimit size {};
  if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY && from + count > size.rlim_cur) {
    fail(codeForErrno(EFBIG), EFBIG);
  }
  // A file system that cannot set blocks aside shows a full disk only as it writes.
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from), static_cast<off_t>(count)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    failWithErrno();
  }
}

class PosixPlatform final : public Platform {
 public:
  PosixPlatform() : Platform(ENOENT) {
    // A board may start the program with standard input, output or error closed.
    // Holding them on /dev/null keeps a file that the run opens off those numbers,
    // so that no console line can end up in the display file.
    // The screen and keyboard devices on a closed stream still fail, as a device.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
      struct stat info {};
      if (::fstat(fd, &info) == -1 && errno == EBADF) {
        ::open("/dev/null", O_RDWR);
        closedAtStart_[fd] = true;
      }
      // Only a character device can be a terminal.
      if (fd == STDERR_FILENO) consoleIsTerminal_ = S_ISCHR(info.st_mode) && ::isatty(fd) == 1;
    }
    // A closed pipe on the console or the screen device, or a file-size limit on
    // the display file, is a failed write, not the end of the program.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  }

  void clearConsole() override {
    if (!consoleIsTerminal_) return;
    showCursorOnEndingSignals();
    cursorHidden = 1;
    // Hide the cursor, reset the colours, clear, and home the cursor.
    writeConsole(kHideCursor, "\x1b[0m\x1b[2J\x1b[H");
  }

  void writeConsoleLine(std::string_view line) override { writeConsole(line, "\n"); }

  void restoreConsole() override {
    if (!consoleIsTerminal_) return;
    writeConsole(kShowCursor);
    cursorHidden = 0;
  }

  std::optional<FileHandle> openIfPresent(std::string_view path) override { return openPath(path, Direction::reading); }
  FileHandle createForWriting(std::string_view path) override {
    return presentOrMissingFile(openPath(path, Direction::writing));
  }

  std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) override {
    const OpenFile& open = files_.openRecord(file);
    for (;;) {
      const ssize_t count = ::read(open.fd, buffer, capacity);
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno == EINTR || waitedUntilReady(open.fd, POLLIN)) continue;
      failOn(open);
    }
  }

  void writeBytes(FileHandle file, std::string_view bytes) override {
    OpenFile& open = files_.openRecord(file);
    if (open.inPlace) return writeInPlace(open, bytes);
    while (!bytes.empty()) {
      const ssize_t count = ::write(open.fd, bytes.data(), bytes.size());
      if (count < 0 && (errno == EINTR || waitedUntilReady(open.fd, POLLOUT))) continue;
      if (count == 0 && !open.isDevice) fail(code::diskFull);
      if (count <= 0) failOn(open);
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }

  void writeToStandardOutput(std::string_view bytes) override {
    const FileHandle output = borrow(STDOUT_FILENO);
    writeBytes(output, bytes);
    closeFile(output);
  }

  void closeFile(FileHandle file) override {
    OpenFile& open = files_.held(file);
    if (!open.isOpen) return;
    open.isOpen = false;
    if (open.replacement) return putInPlace(open);
    if (open.inPlace && ::ftruncate(open.fd, static_cast<off_t>(open.written)) != 0) {
      const int error = errno;
      ::close(open.fd);
      fail(codeForErrno(error), error);
    }
    if (open.ownsDescriptor && ::close(open.fd) != 0 && errno != EINTR) failOn(open);
  }

  // A display file not written to its end is not put in place: the old file stays
  // as it was, and the one begun beside it goes. One written in place keeps what was
  // written.
  void closeAllFiles() override {
    for (OpenFile& open : files_.all()) {
      if (open.isOpen) discard(open);
      if (open.isOpen && open.ownsDescriptor) ::close(open.fd);
      open.isOpen = false;
    }
  }

  std::optional<FileTime> writtenAt(std::string_view path) override {
    if (pathOpening(path, Direction::reading, HostSystem::posix).kind != PathOpening::Kind::file) return std::nullopt;
    return regularFileTime(path);
  }

  CalendarDate today() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }

 private:
  FileHandle borrow(int fd) {
    if (closedAtStart_[fd]) fail(code::deviceFault);
    return files_.keep(
        OpenFile{.fd = fd, .isDevice = true, .ownsDescriptor = false, .isOpen = true, .replacement = {}});
  }

  // A failed call on an open file: on a device, whatever errno says, a device fault.
  [[noreturn]] static void failOn(const OpenFile& open) {
    const int error = errno;
    fail(open.isDevice ? code::deviceFault : codeForErrno(error), error);
  }

  // A path that names no file at all, not even one to create, is a missing file.
  static FileHandle presentOrMissingFile(std::optional<FileHandle> file) {
    if (!file) fail(code::fileNotFound, ENOENT);
    return *file;
  }

  FileHandle keepFile(int fd, std::optional<Replacement> replacement = std::nullopt) {
    return files_.keep(OpenFile{
        .fd = fd, .isDevice = false, .ownsDescriptor = true, .isOpen = true, .replacement = std::move(replacement)});
  }

  // The file begun beside the display file goes while its lock is still held, so
  // that the name can be nobody else's yet.
  static void discard(const OpenFile& open) {
    if (open.replacement && open.replacement->named) static_cast<void>(::unlink(open.replacement->temporary.c_str()));
  }

  // Closing the file begun beside the display file, which shows that it was all
  // stored, then renaming it over the display file, with its lock held throughout
  // on a second descriptor; then what stopped runs left there goes.
  static void putInPlace(OpenFile& open) {
    Replacement& replacement = *open.replacement;
    if (!replacement.named && !linkedUnderAName(replacement, open.fd)) {
      const int copy = errno == EEXIST ? -1 : copiedUnderAName(replacement, open.fd);
      const int error = errno;
      ::close(open.fd);
      if (copy < 0) fail(codeForErrno(error), error);
      open.fd = copy;
    }
    const int holder = ::dup(open.fd);
    const auto failHere = [&open, holder](int error) {
      discard(open);
      if (holder >= 0) ::close(holder);
      fail(codeForErrno(error), error);
    };
    if (::close(open.fd) != 0 && errno != EINTR) failHere(errno);
    if (::rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) failHere(errno);
    if (holder >= 0) ::close(holder);
    removeLeftovers(replacement);
  }

  // The write of a file in place, from where the last one ended.
  static void writeInPlace(OpenFile& open, std::string_view bytes) {
    makeRoomInPlace(open.fd, open.written, bytes.size());
    while (!bytes.empty()) {
      const ssize_t count = ::pwrite(open.fd, bytes.data(), bytes.size(), static_cast<off_t>(open.written));
      if (count < 0 && errno == EINTR) continue;
      if (count == 0) fail(code::diskFull);
      if (count < 0) failOn(open);
      bytes.remove_prefix(static_cast<std::size_t>(count));
      open.written += static_cast<std::uint64_t>(count);
    }
  }

  // The display file: replaced in one step where that can be done, else written in
  // place under its lock.
  FileHandle createFile(std::string_view path) {
    const std::string name = nameForWriting(path);
    mode_t mode = 0;
    if (std::optional<Replacement> replacement = replacementFor(name, mode)) {
      int fd = unnamedTemporary(*replacement, mode);
      if (fd < 0) fd = namedTemporary(*replacement, mode);
      if (fd >= 0) return keepFile(fd, std::move(replacement));
    }
    const std::optional<Opened> opened = openMatching(path, O_WRONLY, true);
    const int fd = lockedInPlace(*opened);
    FileHandle file = keepFile(fd);
    files_.openRecord(file).inPlace = opened->regular;
    return file;
  }

  // Carries out what the shared path rules decided; nothing for a missing file to read.
  std::optional<FileHandle> openPath(std::string_view path, Direction direction) {
    const PathOpening use = pathOpening(path, direction, HostSystem::posix);
    const bool writing = direction == Direction::writing;
    switch (use.kind) {
      case PathOpening::Kind::file: {
        if (writing) return createFile(path);
        // A directory opens for reading, but reading it fails with EISDIR: access denied.
        const std::optional<Opened> opened = openMatching(path, O_RDONLY, false);
        if (!opened) return std::nullopt;
        return keepFile(opened->fd);
      }
      case PathOpening::Kind::standardInput: return borrow(STDIN_FILENO);
      case PathOpening::Kind::standardOutput: return borrow(STDOUT_FILENO);
      case PathOpening::Kind::refused: fail(use.code);
      case PathOpening::Kind::systemDevice: return openDevice(use.systemName, writing ? O_WRONLY : O_RDONLY);
    }
    fail(code::otherFailure);  // not reached: every kind is handled above
  }

  FileHandle openDevice(const char* systemName, int access) {
    const int fd = openWithoutWaiting(systemName, access).fd;
    if (fd < 0) fail(code::deviceFault, errno);
    return files_.keep(OpenFile{.fd = fd, .isDevice = true, .ownsDescriptor = true, .isOpen = true, .replacement = {}});
  }

  HandleTable<OpenFile> files_;
  bool consoleIsTerminal_ = false;
  bool closedAtStart_[3] = {false, false, false};
};

// The bytes of a small file, or nothing when it cannot be read.
std::string readWholeFile(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return text;
  std::array<char, 4096> buffer{};
  ssize_t count = 0;
  while ((count = ::read(fd, buffer.data(), buffer.size())) > 0 || (count < 0 && errno == EINTR)) {
    if (count > 0) text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  ::close(fd);
  return text;
}

// The name of the first line of a passwd file, "name:password:uid:...", whose user
// ID is `user`; empty when none is.
std::string accountNamed(uid_t user, std::string_view passwd) {
  const std::string wanted = std::to_string(user);
  while (!passwd.empty()) {
    const std::size_t end = std::min(passwd.find('\n'), passwd.size());
    const std::string_view line = passwd.substr(0, end);
    passwd.remove_prefix(std::min(end + 1, passwd.size()));
    const std::size_t nameEnd = line.find(':');
    const std::size_t idStart = nameEnd == std::string_view::npos ? nameEnd : line.find(':', nameEnd + 1);
    if (idStart == std::string_view::npos || nameEnd == 0) continue;
    const std::string_view id = line.substr(idStart + 1, line.find(':', idStart + 1) - idStart - 1);
    if (id == wanted) return std::string(line.substr(0, nameEnd));
  }
  return {};
}

class PosixInspector final : public PathInspector {
 public:
  PathFacts inspectPath(std::string_view path) override {
    const PathOpening use = pathOpening(path, Direction::writing, HostSystem::posix);
    return use.kind == PathOpening::Kind::file ? fileFacts(path) : deviceFacts(use);
  }
  std::string systemErrorText(int systemError) override { return reasonFor(systemError); }

  std::string workingFolder() override {
    char* const folder = ::getcwd(nullptr, 0);
    std::string text = folder != nullptr ? folder : "";
    std::free(folder);
    return text;
  }

  // The account of the effective user ID as /etc/passwd names it; a user ID that
  // no line there names (an account from a directory service) is given as the
  // number. The file is read directly rather than through the C library's name
  // services, which a statically linked program cannot load.
  std::string userName() override {
    const uid_t user = ::geteuid();
    const std::string name = accountNamed(user, readWholeFile("/etc/passwd"));
    return !name.empty() ? name : "user ID " + std::to_string(user);
  }

  bool runsAsRoot() override { return ::geteuid() == 0; }
};

}  // namespace

std::unique_ptr<Platform> makeSystemPlatform() { return std::make_unique<PosixPlatform>(); }

Platform& systemPlatform() {
  static PosixPlatform platform;
  return platform;
}

PathInspector& systemPathInspector() {
  static PosixInspector inspector;
  return inspector;
}

bool standardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

void readStandardInputAsBytes() {}  // a stream here is always bytes

bool slashOptionsAreUsual() { return false; }

}  // namespace solvarin
