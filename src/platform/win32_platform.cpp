// The platform on Windows: the console on the standard error handle, files through
// the Win32 file API. The file system ignores case, so paths are upper-cased and
// opened as they are; "\" and "/" both separate there.

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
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

// `error` is the system's error that says why, 0 when the system said nothing.
[[noreturn]] void fail(std::int16_t code, DWORD error = 0) { raiseRunError(RunError{code, static_cast<int>(error)}); }

std::int16_t codeForError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return code::fileNotFound;
    case ERROR_PATH_NOT_FOUND: return code::pathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return code::accessDenied;
    case ERROR_TOO_MANY_OPEN_FILES: return code::tooManyFiles;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return code::diskFull;
    case ERROR_WRITE_PROTECT: return code::writeProtected;
    case ERROR_NOT_READY: return code::driveNotReady;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND: return code::diskFault;
    case ERROR_GEN_FAILURE: return code::deviceFault;
    case ERROR_OUT_OF_PAPER: return code::outOfPaper;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return code::outOfMemory;
    default: return code::otherFailure;
  }
}

// A device that fails once open: out of paper and not ready keep their codes,
// anything else is a general device failure.
std::int16_t deviceCodeForError(DWORD error) {
  const std::int16_t mapped = codeForError(error);
  return (mapped == code::outOfPaper || mapped == code::driveNotReady) ? mapped : code::deviceFault;
}

[[noreturn]] void failWithError(DWORD error) { fail(codeForError(error), error); }

// A failed call on an open file: on a device, the device's code for the error.
[[noreturn]] void failOn(bool isDevice, DWORD error) {
  fail(isDevice ? deviceCodeForError(error) : codeForError(error), error);
}

// A path on a drive letter that names no drive is "file not found", as on the
// system the boards come from; Windows itself calls it "path not found".
bool namesMissingDrive(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const std::string root = path.substr(0, 2) + "\\";
  return ::GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR;
}

std::string reasonFor(DWORD error) {
  if (error == 0) return "";
  char text[512];
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason.empty() ? "system error " + std::to_string(error) : reason;
}

// The folder part of a path, with its separator; empty for a bare name.
std::string folderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// Whether a new file may be added to the folder: asked by opening the folder
// itself for that right, which adds nothing.
bool canAddFile(const std::string& folder, DWORD& error) {
  const HANDLE handle = ::CreateFileA(folder.empty() ? "." : folder.c_str(), FILE_ADD_FILE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = ::GetLastError();
    return false;
  }
  ::CloseHandle(handle);
  return true;
}

// The path with each part spelled as it is on disk, as far as it is there.
std::string spelledOnDisk(const std::string& path) {
  char longName[MAX_PATH * 4];
  const DWORD length = ::GetLongPathNameA(path.c_str(), longName, sizeof longName);
  return length > 0 && length < sizeof longName ? std::string(longName, length) : path;
}

// A path that names no file: what the shared rules decide, and whether the
// port the system names is there.
PathFacts deviceFacts(const PathOpening& use) {
  PathFacts facts = factsOfDevice(use);
  if (use.kind == PathOpening::Kind::systemDevice && use.device != Device::nullDevice) {
    char target[512];
    const std::string name = std::string(use.systemName).substr(4);  // after "\\\\.\\"
    if (::QueryDosDeviceA(name.c_str(), target, sizeof target) == 0) {
      facts.createCode = code::deviceFault;
      facts.reason = reasonFor(::GetLastError());
    }
  }
  return facts;
}

void setCursorVisible(HANDLE console, bool visible) {
  CONSOLE_CURSOR_INFO cursor{};
  if (::GetConsoleCursorInfo(console, &cursor) != 0) {
    cursor.bVisible = visible ? TRUE : FALSE;
    ::SetConsoleCursorInfo(console, &cursor);
  }
}

// The console whose cursor is hidden, for the handler of Ctrl-C, Ctrl-Break and a
// closed console window.
HANDLE hiddenCursorConsole = INVALID_HANDLE_VALUE;

// Shows the cursor again; the default handler then ends the process as usual.
BOOL WINAPI showCursorOnEnd(DWORD /*event*/) {
  if (hiddenCursorConsole != INVALID_HANDLE_VALUE) setCursorVisible(hiddenCursorConsole, true);
  return FALSE;
}

// A display file written in full beside its old self, then moved over it in one
// step: a reader sees the old file or the new one, never an emptied or a partly
// written one. `written` keeps the bytes for the locked write in place, when a
// reader holds the old file open so that it cannot be replaced.
struct Replacement {
  std::string target;                        // the file the greeting replaces, links followed
  std::string temporary;                     // where it is written first
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;  // the old file's, for the new one
  std::string access;                        // the old file's owner and access list; empty for a new file
  std::string written;
};

// How a run writes the display file: replaced, or (no replacement) in place under
// its lock; `oldBytes` is the room the file there now takes on its disk.
struct WritePlan {
  std::optional<Replacement> replacement;
  std::uint64_t oldBytes = 0;
  bool readOnly = false;  // the sysop's word that the file stays as it is
};

// Closes a handle when it goes out of scope.
struct ScopedHandle {
  HANDLE handle;
  explicit ScopedHandle(HANDLE opened) : handle(opened) {}
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

// The file a handle is open on, every link on the way followed, as a path the
// ANSI calls take: "\\?\C:\..." as "C:\...", "\\?\UNC\server\share\..." as
// "\\server\share\...".
std::optional<std::string> finalPathOf(HANDLE file) {
  char path[MAX_PATH * 4];
  const DWORD length = ::GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= sizeof path) return std::nullopt;
  const std::string text(path, length);
  if (text.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + text.substr(8);
  if (text.rfind("\\\\?\\", 0) == 0) return text.substr(4);
  return text;
}

// Who owns a file and who may do what with it, as bytes to compare: a file put in
// place of another keeps what the sysop gave the old one only when the two agree.
std::optional<std::string> accessOf(HANDLE file) {
  const SECURITY_INFORMATION wanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  ::GetKernelObjectSecurity(file, wanted, nullptr, 0, &needed);
  if (needed == 0) return std::nullopt;
  std::vector<char> descriptor(needed);
  PSID owner = nullptr;
  PACL list = nullptr;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  if (::GetKernelObjectSecurity(file, wanted, descriptor.data(), needed, &needed) == 0 ||
      ::GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) == 0 ||
      ::GetSecurityDescriptorDacl(descriptor.data(), &present, &list, &defaulted) == 0) {
    return std::nullopt;
  }
  std::string bytes;
  if (owner != nullptr) bytes.assign(static_cast<const char*>(owner), ::GetLengthSid(owner));
  bytes += present == FALSE ? "|none" : "|list";
  if (present != FALSE && list != nullptr) bytes.append(reinterpret_cast<const char*>(list), list->AclSize);
  return bytes;
}

// The attributes a sysop sets that a new file is given as the old one had them.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Beside the file, under a name of this run's own that ends in the file's name.
std::string temporaryFor(const std::string& target) {
  const std::string folder = folderOf(target);
  return folder + "." + std::to_string(::GetCurrentProcessId()) + "." + target.substr(folder.size());
}

std::optional<Replacement> replacementIn(const std::string& target) {
  DWORD error = 0;
  if (!canAddFile(folderOf(target), error)) return std::nullopt;
  return Replacement{target, temporaryFor(target), FILE_ATTRIBUTE_NORMAL, {}, {}};
}

// Where the replacement can be made: a new file, or a regular file that may be
// written (not read-only) and has no other name (a hard link would keep the old
// greeting), in a folder a file may be added to. A link is followed: the file it
// leads to is replaced. Anywhere else the file is written in place under its lock.
// A file that another run is moving its own over at this moment may show no name
// at all (0 links): it is not shared, and is replaced as any other.
WritePlan planFor(const std::string& name) {
  WritePlan plan;
  const DWORD attributes = ::GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) plan.replacement = replacementIn(name);
    return plan;
  }
  plan.readOnly = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == FILE_ATTRIBUTE_READONLY;
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) != 0) return plan;
  // Asks for no right that another's sharing can refuse.
  const ScopedHandle file{::CreateFileA(name.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr)};
  BY_HANDLE_FILE_INFORMATION information{};
  FILE_STANDARD_INFO standard{};
  if (file.handle == INVALID_HANDLE_VALUE || ::GetFileType(file.handle) != FILE_TYPE_DISK ||
      ::GetFileInformationByHandle(file.handle, &information) == 0 ||
      ::GetFileInformationByHandleEx(file.handle, FileStandardInfo, &standard, sizeof standard) == 0) {
    return plan;
  }
  plan.oldBytes = static_cast<std::uint64_t>(standard.AllocationSize.QuadPart);
  if (information.nNumberOfLinks > 1 || (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return plan;
  const std::optional<std::string> target = finalPathOf(file.handle);
  std::optional<std::string> access = accessOf(file.handle);
  if (!target || !access) return plan;
  plan.replacement = replacementIn(*target);
  if (plan.replacement) {
    const DWORD kept = information.dwFileAttributes & kKeptAttributes;
    plan.replacement->attributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    plan.replacement->access = std::move(*access);
  }
  return plan;
}

// Whether `name` (a file's name in its folder) is "." digits "." `base`: a file a
// run began beside the display file `base`.
bool isTemporaryName(std::string_view name, std::string_view base) {
  if (name.size() < base.size() + 3 || name.front() != '.') return false;
  const std::string_view end = name.substr(name.size() - base.size() - 1);
  const std::string_view digits = name.substr(1, name.size() - base.size() - 2);
  return end.front() == '.' && equalIgnoringCase(end.substr(1), base) &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Offers each file beside the display file `target` that a run began to `offer`,
// by its path.
template <typename Offer>
void forEachTemporary(const std::string& target, Offer&& offer) {
  const std::string folder = folderOf(target);
  const std::string base = target.substr(folder.size());
  WIN32_FIND_DATAA entry{};
  const HANDLE search = ::FindFirstFileA((folder + ".*." + base).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && isTemporaryName(entry.cFileName, base)) {
      offer(folder + entry.cFileName);
    }
  } while (::FindNextFileA(search, &entry) != 0);
  ::FindClose(search);
}

// Removes what runs that ended before putting their file in place left beside the
// display file. A run still writing holds its file open without leave to delete it
// (on this machine or, through the file server, another), so only a dead run's
// file goes.
void removeLeftovers(const std::string& target) {
  forEachTemporary(target, [](const std::string& path) { ::DeleteFileA(path.c_str()); });
}

// What removeLeftovers would remove: the files that can be opened with leave to
// delete them. Opening and closing one changes nothing.
std::vector<std::string> leftoversBeside(const std::string& target) {
  std::vector<std::string> found;
  forEachTemporary(target, [&found](const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    ::CloseHandle(file);
    found.push_back(path);
  });
  return found;
}

// Puts the file open on `file` at `target` in one step, over what is there; the
// handle held all the while keeps the file from being taken for a leftover.
bool movedOver(HANDLE file, const std::string& target, DWORD& error) {
  const int length = ::MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, nullptr, 0);
  if (length <= 0) {
    error = ::GetLastError();
    return false;
  }
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + static_cast<std::size_t>(length) * sizeof(WCHAR));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(length - 1) * sizeof(WCHAR);
  ::MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, rename->FileName, length);
  if (::SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0) return true;
  error = ::GetLastError();
  return false;
}

struct OpenFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool isDevice = false;
  bool ownsHandle = true;  // the standard handles are borrowed, not closed
  bool isOpen = false;
  bool isLocked = false;                   // the whole file, until it is closed
  std::optional<Replacement> replacement;  // moved over its target when closed
};

// Deletes the file open on `file` as it is closed.
void deleteOnClose(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// The room a write has in a file in `folder`: the free space the disk gives this
// user (within any quota), with the `freed` bytes of the file it empties first.
std::optional<WriteLimit> writeLimitIn(const std::string& folder, std::uint64_t freed) {
  ULARGE_INTEGER available{};
  if (::GetDiskFreeSpaceExA(folder.empty() ? nullptr : folder.c_str(), &available, nullptr, nullptr) == 0) {
    return std::nullopt;
  }
  return WriteLimit{available.QuadPart + freed, code::diskFull, reasonFor(ERROR_DISK_FULL),
                    "the free space on its disk"};
}

PathFacts fileFacts(std::string_view path) {
  PathFacts facts;
  const std::string name = upperCased(path);
  const std::string folder = folderOf(name);
  const DWORD attributes = ::GetFileAttributesA(name.c_str());
  const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : 0;
  if (attributes == INVALID_FILE_ATTRIBUTES && error != ERROR_FILE_NOT_FOUND) {
    // As far as it was found: the longest folder on the path that is there.
    std::string found = folder;
    while (!found.empty() && ::GetFileAttributesA(found.c_str()) == INVALID_FILE_ATTRIBUTES) {
      found = folderOf(found.substr(0, found.size() - 1));
    }
    facts.found = spelledOnDisk(found);
    facts.createCode = namesMissingDrive(name) ? code::fileNotFound : codeForError(error);
    facts.reason = reasonFor(error);
    return facts;
  }
  DWORD folderError = 0;
  facts.folderWritable = canAddFile(folder, folderError);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    facts.kind = PathFacts::Kind::newFile;
    facts.found = spelledOnDisk(folder) + name.substr(folder.size());
    if (!facts.folderWritable) {
      facts.createCode = codeForError(folderError);
      facts.reason = reasonFor(folderError);
    }
    facts.writeLimit = writeLimitIn(folder, 0);
    facts.leftovers = leftoversBeside(name);
    return facts;
  }
  facts.found = spelledOnDisk(name);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    facts.kind = PathFacts::Kind::directory;
    facts.createCode = code::accessDenied;
    facts.reason = reasonFor(ERROR_ACCESS_DENIED);
  } else {
    facts.kind = PathFacts::Kind::existingFile;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      facts.createCode = code::accessDenied;
      facts.reason = reasonFor(ERROR_ACCESS_DENIED);
    }
    // A replacement is written beside the old file, which keeps its room until the
    // move; a write in place has the room the emptied file gives back.
    const WritePlan plan = planFor(name);
    facts.writeLimit =
        plan.replacement ? writeLimitIn(folderOf(plan.replacement->target), 0) : writeLimitIn(folder, plan.oldBytes);
    if (plan.replacement) facts.leftovers = leftoversBeside(plan.replacement->target);
  }
  return facts;
}

class Win32Platform final : public Platform {
 public:
  Win32Platform() : Platform(ERROR_FILE_NOT_FOUND) {
    console_ = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    consoleIsScreen_ =
        console_ != INVALID_HANDLE_VALUE && console_ != nullptr && ::GetConsoleMode(console_, &mode) != 0;
  }

  void clearConsole() override {
    if (!consoleIsScreen_) return;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(console_, &info) == 0) return;
    // Light grey on black, blank from the top left, cursor hidden until the end.
    const WORD grey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD origin{0, 0};
    DWORD done = 0;
    ::SetConsoleTextAttribute(console_, grey);
    ::FillConsoleOutputCharacterA(console_, ' ', cells, origin, &done);
    ::FillConsoleOutputAttribute(console_, grey, cells, origin, &done);
    ::SetConsoleCursorPosition(console_, origin);
    hiddenCursorConsole = console_;
    ::SetConsoleCtrlHandler(showCursorOnEnd, TRUE);
    setCursorVisible(console_, false);
  }

  // The console is the sysop's screen: a failure to show a line does not stop the job.
  // Nothing here allocates: the error trap writes through it when memory has run out.
  void writeConsoleLine(std::string_view line) override {
    DWORD written = 0;
    ::WriteFile(console_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::WriteFile(console_, "\r\n", 2, &written, nullptr);
  }

  void restoreConsole() override {
    if (!consoleIsScreen_) return;
    setCursorVisible(console_, true);
    ::SetConsoleCtrlHandler(showCursorOnEnd, FALSE);
    hiddenCursorConsole = INVALID_HANDLE_VALUE;
  }

  std::optional<FileHandle> openIfPresent(std::string_view path) override { return openPath(path, Direction::reading); }
  FileHandle createForWriting(std::string_view path) override { return *openPath(path, Direction::writing); }

  std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) override {
    const OpenFile& open = files_.openRecord(file);
    const DWORD wanted = capacity > MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
    DWORD count = 0;
    if (::ReadFile(open.handle, buffer, wanted, &count, nullptr) == 0) {
      const DWORD error = ::GetLastError();
      // A pipe whose writer has gone is the end of the input.
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
      failOn(open.isDevice, error);
    }
    return count;
  }

  void writeBytes(FileHandle file, std::string_view bytes) override {
    OpenFile& open = files_.openRecord(file);
    if (open.replacement) open.replacement->written += bytes;
    while (!bytes.empty()) {
      const DWORD wanted = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
      DWORD count = 0;
      if (::WriteFile(open.handle, bytes.data(), wanted, &count, nullptr) == 0) failOn(open.isDevice, ::GetLastError());
      if (count == 0) fail(open.isDevice ? code::deviceFault : code::diskFull);
      bytes.remove_prefix(count);
    }
  }

  void writeToStandardOutput(std::string_view bytes) override {
    const FileHandle output = borrow(STD_OUTPUT_HANDLE);
    writeBytes(output, bytes);
    closeFile(output);
  }

  void closeFile(FileHandle file) override {
    OpenFile& open = files_.held(file);
    if (!open.isOpen) return;
    open.isOpen = false;
    unlock(open);
    if (open.replacement) {
      // Taken out of the table first: the write in place adds to it.
      const Replacement replacement = std::move(*open.replacement);
      open.replacement.reset();
      putInPlace(open.handle, replacement);
      return;
    }
    if (open.ownsHandle && ::CloseHandle(open.handle) == 0) failOn(open.isDevice, ::GetLastError());
  }

  // A display file not written to its end is not put in place: the old file stays
  // as it was, and the one begun beside it goes.
  void closeAllFiles() override {
    for (OpenFile& open : files_.all()) {
      if (!open.isOpen) continue;
      open.isOpen = false;
      unlock(open);
      if (open.replacement) deleteOnClose(open.handle);
      if (open.ownsHandle) ::CloseHandle(open.handle);
    }
  }

  std::optional<FileTime> writtenAt(std::string_view path) override {
    if (pathOpening(path, Direction::reading, HostSystem::windows).kind != PathOpening::Kind::file) return std::nullopt;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExA(upperCased(path).c_str(), GetFileExInfoStandard, &data) == 0 ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
      return std::nullopt;
    }
    FILETIME local{};
    SYSTEMTIME parts{};
    if (::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) == 0 || ::FileTimeToSystemTime(&local, &parts) == 0) {
      return std::nullopt;
    }
    // FILETIME counts tenths of microseconds.
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    constexpr std::uint64_t kTicksPerSecond = 10000000u;
    return FileTime{static_cast<std::int64_t>(ticks / kTicksPerSecond),
                    static_cast<std::int32_t>(ticks % kTicksPerSecond * 100u),
                    CalendarDate{parts.wYear, parts.wMonth, parts.wDay},
                    parts.wHour,
                    parts.wMinute,
                    parts.wSecond};
  }

  CalendarDate today() override {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return CalendarDate{now.wYear, now.wMonth, now.wDay};
  }

 private:
  // Closing would release the lock too, but only in the system's own time.
  static void unlock(const OpenFile& open) {
    OVERLAPPED whole{};
    if (open.isLocked) ::UnlockFileEx(open.handle, 0, MAXDWORD, MAXDWORD, &whole);
  }

  FileHandle borrow(DWORD standardHandle) {
    const HANDLE handle = ::GetStdHandle(standardHandle);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) fail(code::deviceFault);
    return files_.keep(OpenFile{
        .handle = handle, .isDevice = true, .ownsHandle = false, .isOpen = true, .isLocked = false, .replacement = {}});
  }

  // Carries out what the shared path rules decided; nothing for a missing file to read.
  std::optional<FileHandle> openPath(std::string_view path, Direction direction) {
    const PathOpening use = pathOpening(path, direction, HostSystem::windows);
    const DWORD access = direction == Direction::writing ? GENERIC_WRITE : GENERIC_READ;
    switch (use.kind) {
      case PathOpening::Kind::file: return direction == Direction::writing ? createFile(path) : openFile(path);
      case PathOpening::Kind::standardInput: return borrow(STD_INPUT_HANDLE);
      case PathOpening::Kind::standardOutput: return borrow(STD_OUTPUT_HANDLE);
      case PathOpening::Kind::refused: fail(use.code);
      case PathOpening::Kind::systemDevice: return openDevice(use.systemName, access);
    }
    fail(code::otherFailure);  // not reached: every kind is handled above
  }

  // CreateFileA never waits for the other end of a pipe (a busy one fails at once),
  // so opening needs no non-blocking step here.
  std::optional<FileHandle> openFile(std::string_view path) {
    const std::string name = upperCased(path);
    const HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || namesMissingDrive(name)) return std::nullopt;
      failWithError(error);
    }
    return keepFile(handle, false);
  }

  FileHandle keepFile(HANDLE handle, bool isLocked, std::optional<Replacement> replacement = std::nullopt) {
    return files_.keep(OpenFile{.handle = handle,
                                .isDevice = false,
                                .ownsHandle = true,
                                .isOpen = true,
                                .isLocked = isLocked,
                                .replacement = std::move(replacement)});
  }

  // Moves the new file over the old one. When it cannot be (a reader holds the old
  // file open without letting it be replaced), the bytes are written into it in
  // place, under its lock, as where no replacement can be made; a reader that lets
  // nobody write the file either is waited for. Another run's move over the same
  // file lasts a moment, longer on a loaded machine: only a move refused for a
  // second is taken for a reader's.
  void putInPlace(HANDLE temporary, const Replacement& replacement) {
    constexpr DWORD kWaitMilliseconds = 10;
    constexpr int kMoveAttempts = 100;     // a second
    constexpr int kReaderAttempts = 1000;  // ten seconds
    std::optional<HANDLE> inPlace;
    DWORD error = 0;
    for (int attempt = 0; !inPlace; ++attempt) {
      if (movedOver(temporary, replacement.target, error)) {
        if (::CloseHandle(temporary) == 0) failWithError(::GetLastError());
        return;
      }
      if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
      if (attempt >= kMoveAttempts) {
        inPlace = openedInPlace(replacement.target, error);
        if (!inPlace && (error != ERROR_SHARING_VIOLATION || attempt >= kReaderAttempts)) break;
      }
      if (!inPlace) ::Sleep(kWaitMilliseconds);
    }
    deleteOnClose(temporary);
    ::CloseHandle(temporary);
    if (!inPlace) inPlace = openedInPlace(replacement.target, error);
    if (!inPlace) failWithError(error);
    const FileHandle file = lockedAndEmptied(*inPlace);
    writeBytes(file, replacement.written);
    closeFile(file);
  }

  // The display file: replaced in one step where that can be done, else opened in
  // place and emptied under its lock. The new file is given the old one's
  // attributes; one that would not carry the old one's owner and access list
  // (set by the sysop, or on a file of another user's) is not made, and the old
  // file is written in place. A read-only file is refused, as the system refuses
  // it to all but an administrator of the file system beneath (root under Wine).
  FileHandle createFile(std::string_view path) {
    const std::string name = upperCased(path);
    WritePlan plan = planFor(name);
    if (plan.readOnly) failWithError(ERROR_ACCESS_DENIED);
    if (plan.replacement) {
      Replacement& replacement = *plan.replacement;
      removeLeftovers(replacement.target);
      const HANDLE handle = ::CreateFileA(replacement.temporary.c_str(), GENERIC_WRITE | DELETE | READ_CONTROL, 0,
                                          nullptr, CREATE_ALWAYS, replacement.attributes, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        if (replacement.access.empty() || accessOf(handle) == replacement.access) {
          return keepFile(handle, false, std::move(replacement));
        }
        deleteOnClose(handle);
        ::CloseHandle(handle);
      }
    }
    DWORD error = 0;
    const std::optional<HANDLE> handle = openedInPlace(name, error);
    if (!handle) failWithError(error);
    return lockedAndEmptied(*handle);
  }

  // Opened for writing without truncating, letting readers read and other runs
  // replace it.
  static std::optional<HANDLE> openedInPlace(const std::string& name, DWORD& error) {
    const HANDLE handle =
        ::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    error = ::GetLastError();
    return std::nullopt;
  }

  // Locked, then emptied: runs that write one file in place write one after another,
  // each leaving one whole greeting. A device is written as it is.
  FileHandle lockedAndEmptied(HANDLE handle) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) return keepFile(handle, false);
    OVERLAPPED whole{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) == 0 ||
        ::SetEndOfFile(handle) == 0) {
      const DWORD error = ::GetLastError();
      ::CloseHandle(handle);
      failWithError(error);
    }
    return keepFile(handle, true);
  }

  FileHandle openDevice(const char* systemName, DWORD access) {
    const HANDLE handle = ::CreateFileA(systemName, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) fail(code::deviceFault, ::GetLastError());
    return files_.keep(OpenFile{
        .handle = handle, .isDevice = true, .ownsHandle = true, .isOpen = true, .isLocked = false, .replacement = {}});
  }

  HandleTable<OpenFile> files_;
  HANDLE console_ = INVALID_HANDLE_VALUE;
  bool consoleIsScreen_ = false;
};

class Win32Inspector final : public PathInspector {
 public:
  PathFacts inspectPath(std::string_view path) override {
    const PathOpening use = pathOpening(path, Direction::writing, HostSystem::windows);
    return use.kind == PathOpening::Kind::file ? fileFacts(path) : deviceFacts(use);
  }
  std::string systemErrorText(int systemError) override { return reasonFor(static_cast<DWORD>(systemError)); }

  std::string workingFolder() override {
    const DWORD size = ::GetCurrentDirectoryA(0, nullptr);
    std::string folder(size, '\0');
    const DWORD length = size == 0 ? 0 : ::GetCurrentDirectoryA(size, folder.data());
    folder.resize(length < size ? length : 0);
    return folder;
  }

  std::string userName() override {
    char name[257];  // the longest user name and its NUL
    DWORD size = sizeof name;
    if (::GetUserNameA(name, &size) == 0 || size == 0) return "unknown";
    return std::string(name, size - 1);
  }

  // Administrators too are held to each file's access list.
  bool runsAsRoot() override { return false; }
};

}  // namespace

std::unique_ptr<Platform> makeSystemPlatform() { return std::make_unique<Win32Platform>(); }

Platform& systemPlatform() {
  static Win32Platform platform;
  return platform;
}

PathInspector& systemPathInspector() {
  static Win32Inspector inspector;
  return inspector;
}

bool standardOutputIsTerminal() {
  // A console shows colour sequences once it is asked to interpret them.
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || ::GetConsoleMode(output, &mode) == 0) return false;
  return ::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void readStandardInputAsBytes() { static_cast<void>(::_setmode(::_fileno(stdin), _O_BINARY)); }

bool slashOptionsAreUsual() { return true; }

}  // namespace solvarin
