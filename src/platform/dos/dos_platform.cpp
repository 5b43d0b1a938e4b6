// The platform on DOS: the console on the PC's own screen through the BIOS (a
// board may have sent DOS's standard handles to the modem), files through DOS's
// handles, every failure by DOS's extended error number.

#include <cstdint>
#include <optional>

#include "base/run_error.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos_errors.h"
#include "platform/handle_table.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"

namespace solvarin {

namespace {

using dos::Registers;
using dos::word;

[[noreturn]] void fail(std::int16_t code, int dosError) { raiseRunError(RunError{code, dosError}); }

[[noreturn]] void failWithDosError() {
  const int error = dos::lastDosError();
  fail(codeForDosError(error), error);
}

// A longer path names no folder that DOS can find; a part DOS would cut or refuse
// would name another file, or none, so the path is not used at all.
dos::DosPath dosPath(std::string_view path) {
  if (path.size() > dos::kLongestPath) fail(code::pathNotFound, dos::kPathNotFound);
  if (dosNameFault(path)) fail(code::otherFailure, 0);
  return dos::DosPath(path);
}

// ---- The console: the BIOS's text screen, of the rows the BIOS reports. Passing
// the last row but one scrolls the rows above it and leaves the last as it is.

constexpr std::uint8_t kGrey = 0x07;
constexpr std::uint16_t kNoCursor = 0x2000;

class Screen {
 public:
  void clear() {
    learn();
    Registers blank{.ax = word(0x06, 0), .bx = word(kGrey, 0), .dx = word(lastRow(), lastColumn())};
    dos::videoCall(blank);
    Registers hide{.ax = word(0x01, 0), .cx = kNoCursor};
    dos::videoCall(hide);
    cursorHidden_ = true;
    row_ = 0;
    column_ = 0;
    place();
  }

  // Each byte shows as its character, but for a carriage return and a line feed.
  void write(std::string_view text) {
    learn();
    for (const char c : text) {
      if (c == '\r') {
        column_ = 0;
      } else if (c == '\n') {
        lineFeed();
      } else {
        if (column_ == columns_) {  // a line that fills the width goes on on the next
          column_ = 0;
          lineFeed();
          place();
        }
        Registers put{.ax = word(0x0A, static_cast<std::uint8_t>(c)), .bx = word(page_, 0), .cx = 1};
        dos::videoCall(put);
        ++column_;
      }
      place();
    }
  }

  void showCursor() {
    if (!cursorHidden_) return;
    Registers shape{.ax = word(0x01, 0), .cx = cursorShape_};
    dos::videoCall(shape);
    cursorHidden_ = false;
  }

 private:
  // The width, the page shown, the cursor's place and its shape, once.
  void learn() {
    if (known_) return;
    known_ = true;
    Registers mode{.ax = word(0x0F, 0)};
    dos::videoCall(mode);
    columns_ = static_cast<std::uint8_t>(mode.ax >> 8);
    page_ = static_cast<std::uint8_t>(mode.bx >> 8);
    Registers cursor{.ax = word(0x03, 0), .bx = word(page_, 0)};
    dos::videoCall(cursor);
    row_ = static_cast<std::uint8_t>(cursor.dx >> 8);
    column_ = static_cast<std::uint8_t>(cursor.dx);
    cursorShape_ = cursor.cx;
    // The EGA's and later adapters' BIOS keeps the last row's number at 0040:0084;
    // the older ones keep none there and always show 25.
    std::uint8_t last = 0;
    asm volatile("pushw %%ds\n\tmovw $0x40, %%ax\n\tmovw %%ax, %%ds\n\tmovb 0x84, %0\n\tpopw %%ds"
                 : "=q"(last)
                 :
                 : "ax", "memory");
    scrollingRows_ = last < kRowsOfOldAdapters - 1 ? kRowsOfOldAdapters - 1 : last;
  }

  std::uint8_t lastColumn() const { return static_cast<std::uint8_t>(columns_ - 1); }
  std::uint8_t lastRow() const { return scrollingRows_; }

  void lineFeed() {
    if (row_ + 1 < scrollingRows_) {
      ++row_;
      return;
    }
    row_ = static_cast<std::uint8_t>(scrollingRows_ - 1);
    Registers scroll{.ax = word(0x06, 1), .bx = word(kGrey, 0), .dx = word(row_, lastColumn())};
    dos::videoCall(scroll);
  }

  void place() {
    Registers at{.ax = word(0x02, 0), .bx = word(page_, 0), .dx = word(row_, column_)};
    dos::videoCall(at);
  }

  static constexpr std::uint8_t kRowsOfOldAdapters = 25;

  bool known_ = false;
  bool cursorHidden_ = false;
  std::uint16_t cursorShape_ = 0;
  std::uint8_t scrollingRows_ = kRowsOfOldAdapters - 1;  // every row but the last
  std::uint8_t columns_ = 80;
  std::uint8_t page_ = 0;
  std::uint8_t row_ = 0;
  std::uint8_t column_ = 0;
};

Screen screen;

// ---- Files.

constexpr std::uint16_t kStandardInput = 0;
constexpr std::uint16_t kStandardOutput = 1;

// Opening modes: the access in the low bits, what other programs may do in bits 4 to 6.
constexpr std::uint8_t kReadDenyingNothing = 0x40;
constexpr std::uint8_t kWrite = 0x01;

bool isDevice(std::uint16_t handle) {
  Registers info{.ax = 0x4400, .bx = handle};
  return !dos::dosCall(info).carry && (info.dx & 0x80) != 0;
}

// DOS never gives out the last handle number: it stands for none.
constexpr std::uint16_t kNoHandle = 0xFFFF;

// The handle, or none with the failure left for lastDosError.
std::uint16_t tryOpen(std::uint16_t path, std::uint8_t mode) {
  Registers open{.ax = word(0x3D, mode), .dx = path};
  return dos::dosCall(open).carry ? kNoHandle : open.ax;
}

bool closed(std::uint16_t handle) {
  Registers close{.ax = word(0x3E, 0), .bx = handle};
  return !dos::dosCall(close).carry;
}

// DOS's calls on a path, each true when it worked, with the failure left for
// lastDosError.
bool removed(const char* path) {
  Registers remove{.ax = word(0x41, 0), .dx = dos::near(path)};
  return !dos::dosCall(remove).carry;
}

bool renamed(const char* from, const char* to) {
  std::uint16_t ax = word(0x56, 0);
  bool failed = false;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(dos::near(from)), "D"(dos::near(to)) : "memory");
  return !failed;
}

// Another node may hold the display file for a moment, as it shows or replaces it.
constexpr int kAttempts = 10;
constexpr std::uint32_t kWaitTicks = 2;

void waitTicks(std::uint32_t ticks) {
  const std::uint32_t start = dos::clockTicks();
  for (std::uint32_t now = start; now - start < ticks && now >= start; now = dos::clockTicks()) {
  }
}

// The display file is written whole under a name of its own that DOS makes up in
// the same folder, and replaces the old file only once it is closed: a failed or
// short write, a critical error or Ctrl-C leaves the old file as it was. DOS
// renames only to a free name, so the old file is deleted just before the rename.
struct Replacement {
  char temporary[dos::kLongestPath + 16];  // the folder, ".\" at most, and DOS's name
  dos::DosPath target{""};
};

Replacement replacement;

// The folder part of the target, as DOS's "create unique file" takes it: ending
// in a separator, the current folder written ".\" (an empty one is the root).
void beginReplacement(std::string_view target) {
  std::size_t folder = target.find_last_of("\\/:") + 1;  // 0 when there is none
  char* const text = replacement.temporary;
  for (std::size_t i = 0; i < folder; ++i) text[i] = target[i];
  if (folder == 0 || target[folder - 1] == ':') {
    text[folder++] = '.';
    text[folder++] = '\\';
  }
  text[folder] = '\0';
  replacement.target = dos::DosPath(target);
}

std::uint16_t createTemporary() {
  Registers made{.ax = word(0x5A, 0), .cx = 0, .dx = dos::near(replacement.temporary)};
  if (dos::dosCall(made).carry) {
    const int error = dos::lastDosError();
    fail(codeForDosCreateError(error), error);
  }
  return made.ax;
}

void discardTemporary() { static_cast<void>(removed(replacement.temporary)); }

// The old file out of the way, then the new one under its name. A file that
// another node put there in between goes the same way.
void putInPlace() {
  const char* const target = replacement.target.text();
  for (int attempt = 1;; ++attempt) {
    const bool again = attempt < kAttempts;
    if (!removed(target)) {
      const int error = dos::lastDosError();
      if ((error == dos::kSharingViolation || error == dos::kLockViolation) && again) {
        waitTicks(kWaitTicks);
        continue;
      }
      if (error != dos::kFileNotFound) {
        discardTemporary();
        fail(codeForDosCreateError(error), error);
      }
    }
    if (renamed(replacement.temporary, target)) return;
    const int error = dos::lastDosError();
    if ((error == dos::kAccessDenied || error == dos::kFileExists) && again) continue;
    discardTemporary();
    fail(codeForDosCreateError(error), error);
  }
}

struct OpenFile {
  std::uint16_t handle;
  bool isScreen;    // the local screen, written as the console is
  bool ownsHandle;  // standard input is borrowed, not closed
  bool isKeyboard;  // standard input from a device, read only as far as keys wait
  bool replaces;    // the display file's replacement, put in place when closed
  bool isOpen;
};

// The keys already waiting, up to `capacity`: DOS's direct console input (06h)
// answers at once, with none when no key waits.
std::size_t waitingKeys(char* buffer, std::size_t capacity) {
  std::size_t count = 0;
  for (; count < capacity; ++count) {
    std::uint16_t ax = word(0x06, 0);
    bool none = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccz"(none) : "d"(0x00FF) : "memory");
    if (none) break;
    buffer[count] = static_cast<char>(ax);
  }
  return count;
}

class DosPlatform final : public Platform {
 public:
  DosPlatform() : Platform(dos::kFileNotFound) {}

  void clearConsole() override { screen.clear(); }

  void writeConsoleLine(std::string_view line) override {
    screen.write(line);
    screen.write("\r\n");
  }

  void restoreConsole() override { screen.showCursor(); }

  std::optional<FileHandle> openIfPresent(std::string_view path) override {
    const PathOpening use = pathOpening(path, Direction::reading, HostSystem::dos);
    if (use.kind != PathOpening::Kind::file) return openOther(use, kReadDenyingNothing);
    const std::uint16_t handle = tryOpen(dosPath(path).address(), kReadDenyingNothing);
    if (handle != kNoHandle) return keep(handle);
    const int error = dos::lastDosError();
    const std::int16_t runCode = codeForDosError(error);
    if (runCode == code::fileNotFound) return std::nullopt;
    fail(runCode, error);
  }

  FileHandle createForWriting(std::string_view path) override {
    const PathOpening use = pathOpening(path, Direction::writing, HostSystem::dos);
    if (use.kind != PathOpening::Kind::file) return openOther(use, kWrite);
    dos::DosPath target = dosPath(path);
    // A folder or a read-only file in the display file's place refuses its
    // delete: the run fails before it writes. A device is written as it is.
    dos::Found found{};
    int error = 0;
    if (dos::findFirst(target.text(), dos::kHiddenAndSystem | dos::kFolder, found, error)) {
      if ((found.attributes & dos::kDevice) != 0) {
        const std::uint16_t handle = tryOpen(target.address(), kWrite);
        if (handle == kNoHandle) failWithDosError();
        return keep(handle);
      }
      if ((found.attributes & (dos::kFolder | dos::kReadOnly)) != 0) fail(code::accessDenied, dos::kAccessDenied);
    } else if (error != dos::kFileNotFound && error != dos::kNoMoreFiles) {
      fail(codeForDosCreateError(error), error);
    }
    beginReplacement(path);
    return files_.keep(OpenFile{createTemporary(), false, true, false, true, true});
  }

  std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) override {
    const OpenFile& open = files_.openRecord(file);
    if (open.isKeyboard) return waitingKeys(buffer, capacity);
    constexpr std::size_t kLargestRead = 0xFF00;
    Registers read{.ax = word(0x3F, 0),
                   .bx = open.handle,
                   .cx = static_cast<std::uint16_t>(capacity < kLargestRead ? capacity : kLargestRead),
                   .dx = dos::near(buffer)};
    if (dos::dosCall(read).carry) failWithDosError();
    return read.ax;
  }

  // The whole text lies in the segment, and so goes in one call; a write of no
  // bytes is not made, as it would end the file there.
  void writeBytes(FileHandle file, std::string_view bytes) override {
    const OpenFile& open = files_.openRecord(file);
    if (open.isScreen) return screen.write(bytes);
    const auto count = static_cast<std::uint16_t>(bytes.size());
    if (count == 0) return;
    Registers write{.ax = word(0x40, 0), .bx = open.handle, .cx = count, .dx = dos::near(bytes.data())};
    if (dos::dosCall(write).carry) failWithDosError();
    if (write.ax != count) fail(code::diskFull, 0);
  }

  // Through DOS, not the BIOS, so that a redirection or ANSI.SYS sees it.
  void writeToStandardOutput(std::string_view bytes) override {
    const FileHandle output = keep(kStandardOutput, false, false);
    writeBytes(output, bytes);
    closeFile(output);
  }

  void closeFile(FileHandle file) override {
    OpenFile& open = files_.held(file);
    if (!open.isOpen) return;
    open.isOpen = false;
    if (open.ownsHandle && !closed(open.handle)) {
      const int error = dos::lastDosError();
      if (open.replaces) discardTemporary();
      fail(codeForDosError(error), error);
    }
    if (open.replaces) putInPlace();
  }

  // A replacement still open was not written whole: it goes, the old file stays.
  void closeAllFiles() override {
    for (OpenFile& open : files_.all()) {
      if (open.isOpen && open.ownsHandle) static_cast<void>(closed(open.handle));
      if (open.isOpen && open.replaces) discardTemporary();
      open.isOpen = false;
    }
  }

  // A pattern, which DOS's search would match against other names, or a part DOS
  // would cut names no file.
  std::optional<FileTime> writtenAt(std::string_view path) override {
    const PathOpening use = pathOpening(path, Direction::reading, HostSystem::dos);
    if (use.kind != PathOpening::Kind::file || path.size() > dos::kLongestPath || dosNameFault(path)) {
      return std::nullopt;
    }
    dos::Found found{};
    int error = 0;
    if (!dos::findFirst(dos::DosPath(path).text(), dos::kHiddenAndSystem, found, error) ||
        (found.attributes & dos::kDevice) != 0) {
      return std::nullopt;
    }
    return dos::fileTimeOf(found);
  }

  CalendarDate today() override {
    Registers date{.ax = word(0x2A, 0)};
    dos::dosCall(date);
    return CalendarDate{date.cx, date.dx >> 8, date.dx & 0xFF};
  }

 private:
  FileHandle keep(std::uint16_t handle, bool isScreen = false, bool ownsHandle = true, bool isKeyboard = false) {
    return files_.keep(OpenFile{handle, isScreen, ownsHandle, isKeyboard, false, true});
  }

  // What the shared path rules decided for a path that names no file.
  FileHandle openOther(const PathOpening& use, std::uint8_t mode) {
    switch (use.kind) {
      case PathOpening::Kind::standardInput: return keep(kStandardInput, false, false, isDevice(kStandardInput));
      case PathOpening::Kind::standardOutput: return keep(kStandardOutput, true, false);
      case PathOpening::Kind::systemDevice: {
        // A device this DOS lacks fails as a device that fails, whether DOS
        // opens no such name or a file of that name in the current folder.
        const std::uint16_t handle = tryOpen(dos::near(use.systemName), mode);
        if (handle == kNoHandle) fail(code::deviceFault, dos::lastDosError());
        if (!isDevice(handle)) {
          static_cast<void>(closed(handle));
          fail(code::deviceFault, 0);
        }
        return keep(handle);
      }
      case PathOpening::Kind::refused:
      case PathOpening::Kind::file: break;
    }
    fail(use.code, 0);
  }

  HandleTable<OpenFile> files_;
};

}  // namespace

Platform& systemPlatform() {
  static DosPlatform platform;
  return platform;
}

// ---- The standard streams, for the sysop's options.

namespace {

// A line ends in CR LF on DOS: a line feed alone gets its carriage return here.
bool writeStandardHandle(std::uint16_t handle, std::string_view text) {
  char chunk[128];
  std::size_t filled = 0;
  char previous = '\0';
  const auto flush = [&chunk, &filled, handle] {
    Registers write{
        .ax = word(0x40, 0), .bx = handle, .cx = static_cast<std::uint16_t>(filled), .dx = dos::near(chunk)};
    const bool written = !dos::dosCall(write).carry && write.ax == filled;
    filled = 0;
    return written;
  };
  for (const char c : text) {
    if (filled + 2 > sizeof chunk && !flush()) return false;
    if (c == '\n' && previous != '\r') chunk[filled++] = '\r';
    chunk[filled++] = c;
    previous = c;
  }
  return filled == 0 || flush();
}

constexpr std::uint16_t kStandardError = 2;

}  // namespace

bool writeStandardOutput(std::string_view text) { return writeStandardHandle(kStandardOutput, text); }
bool writeStandardError(std::string_view text) { return writeStandardHandle(kStandardError, text); }

bool slashOptionsAreUsual() { return true; }

}  // namespace solvarin
