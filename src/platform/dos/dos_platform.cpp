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

extern "C" {
// Kept while the cursor is hidden, for the Ctrl-C handler of the start-up code.
extern std::uint16_t dosHiddenCursorShape;
extern std::uint8_t dosCursorHidden;
}

namespace solvarin {

namespace {

using dos::Registers;
using dos::word;

[[noreturn]] void fail(std::int16_t code, int dosError) { raiseRunError(RunError{code, dosError}); }

[[noreturn]] void failWithDosError() {
  const int error = dos::lastDosError();
  fail(codeForDosError(error), error);
}

// A longer path names no folder that DOS can find.
dos::DosPath dosPath(std::string_view path) {
  if (path.size() > dos::kLongestPath) fail(code::pathNotFound, dos::kPathNotFound);
  return dos::DosPath(path);
}

// ---- The console: the BIOS's text screen of 25 lines. Passing the 24th line
// scrolls lines 1 to 24 and leaves the 25th as it is.

constexpr std::uint8_t kScrollingRows = 24;
constexpr std::uint8_t kGrey = 0x07;
constexpr std::uint16_t kNoCursor = 0x2000;

class Screen {
 public:
  void clear() {
    learn();
    Registers blank{.ax = word(0x06, 0), .bx = word(kGrey, 0), .dx = word(kScrollingRows, lastColumn())};
    dos::videoCall(blank);
    Registers hide{.ax = word(0x01, 0), .cx = kNoCursor};
    dos::videoCall(hide);
    dosCursorHidden = 1;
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
    if (dosCursorHidden == 0) return;
    Registers shape{.ax = word(0x01, 0), .cx = dosHiddenCursorShape};
    dos::videoCall(shape);
    dosCursorHidden = 0;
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
    dosHiddenCursorShape = cursor.cx;
  }

  std::uint8_t lastColumn() const { return static_cast<std::uint8_t>(columns_ - 1); }

  void lineFeed() {
    if (row_ + 1 < kScrollingRows) {
      ++row_;
      return;
    }
    row_ = kScrollingRows - 1;
    Registers scroll{.ax = word(0x06, 1), .bx = word(kGrey, 0), .dx = word(kScrollingRows - 1, lastColumn())};
    dos::videoCall(scroll);
  }

  void place() {
    Registers at{.ax = word(0x02, 0), .bx = word(page_, 0), .dx = word(row_, column_)};
    dos::videoCall(at);
  }

  bool known_ = false;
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
constexpr std::uint8_t kWriteDenyingAll = 0x11;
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

// Creates a file, or with `onlyNew` only one that is not there yet.
Registers create(std::uint16_t path, bool onlyNew) {
  Registers made{.ax = word(onlyNew ? 0x5B : 0x3C, 0), .cx = 0, .dx = path};
  dos::dosCall(made);
  return made;
}

// Whether SHARE is loaded, asked once: without it DOS locks nothing.
bool shareIsLoaded() {
  static const bool loaded = [] {
    Registers installed{.ax = 0x1000};
    return static_cast<std::uint8_t>(dos::multiplexCall(installed).ax) == 0xFF;
  }();
  return loaded;
}

// Another node holds the display file only for the moment of its one write.
constexpr int kOpenAttempts = 10;
constexpr std::uint32_t kLockWaitTicks = 2;

void waitTicks(std::uint32_t ticks) {
  const std::uint32_t start = dos::clockTicks();
  for (std::uint32_t now = start; now - start < ticks && now >= start; now = dos::clockTicks()) {
  }
}

// Opens the display file for this run alone, creating it when it is missing. A
// file is only ever created empty and then opened, so that no file is emptied
// under another node's hold.
std::uint16_t openExclusively(std::uint16_t path) {
  for (int attempt = 1;; ++attempt) {
    if (const std::uint16_t handle = tryOpen(path, kWriteDenyingAll); handle != kNoHandle) return handle;
    int error = dos::lastDosError();
    const bool again = attempt < kOpenAttempts;
    if (error == dos::kFileNotFound && again) {
      const Registers made = create(path, true);
      if (!made.carry) {
        static_cast<void>(closed(made.ax));
        continue;
      }
      error = dos::lastDosError();
      if (error == dos::kFileExists) continue;  // another node created it first
    } else if ((error == dos::kSharingViolation || error == dos::kLockViolation) && again) {
      waitTicks(kLockWaitTicks);
      continue;
    }
    fail(codeForDosCreateError(error), error);
  }
}

// With SHARE the file is held against the other nodes before it is emptied, by
// a write of no bytes at its start; without it DOS creates or empties it at
// once. A device is written as it is.
std::uint16_t openForOneWrite(std::uint16_t path) {
  if (!shareIsLoaded()) {
    const Registers made = create(path, false);
    if (made.carry) {
      const int error = dos::lastDosError();
      fail(codeForDosCreateError(error), error);
    }
    return made.ax;
  }
  const std::uint16_t handle = openExclusively(path);
  if (isDevice(handle)) return handle;
  Registers empty{.ax = word(0x40, 0), .bx = handle, .cx = 0, .dx = path};
  if (dos::dosCall(empty).carry) {
    const int error = dos::lastDosError();
    static_cast<void>(closed(handle));
    fail(codeForDosError(error), error);
  }
  return handle;
}

struct OpenFile {
  std::uint16_t handle;
  bool isScreen;    // the local screen, written as the console is
  bool ownsHandle;  // standard input is borrowed, not closed
  bool isOpen;
};

class DosPlatform final : public Platform {
 public:
  void clearConsole() override { screen.clear(); }

  void writeConsoleLine(std::string_view line) override {
    screen.write(line);
    screen.write("\r\n");
  }

  void restoreConsole() override { screen.showCursor(); }

  FileHandle openForReading(std::string_view path) override {
    const std::optional<FileHandle> file = openIfPresent(path);
    if (!file) fail(code::fileNotFound, dos::kFileNotFound);
    return *file;
  }

  std::optional<FileHandle> openIfPresent(std::string_view path) override {
    const PathUse use = pathUse(path, Direction::reading, HostSystem::dos);
    if (use.kind != PathUse::Kind::file) return openOther(use, kReadDenyingNothing);
    const std::uint16_t handle = tryOpen(dosPath(path).address(), kReadDenyingNothing);
    if (handle != kNoHandle) return keep(handle);
    const int error = dos::lastDosError();
    const std::int16_t runCode = codeForDosError(error);
    if (runCode == code::fileNotFound) return std::nullopt;
    fail(runCode, error);
  }

  FileHandle createForWriting(std::string_view path) override {
    const PathUse use = pathUse(path, Direction::writing, HostSystem::dos);
    if (use.kind != PathUse::Kind::file) return openOther(use, kWrite);
    return keep(openForOneWrite(dosPath(path).address()));
  }

  std::size_t readBytes(FileHandle file, char* buffer, std::size_t capacity) override {
    const OpenFile& open = files_.open(file);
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
    const OpenFile& open = files_.open(file);
    if (open.isScreen) return screen.write(bytes);
    const auto count = static_cast<std::uint16_t>(bytes.size());
    if (count == 0) return;
    Registers write{.ax = word(0x40, 0), .bx = open.handle, .cx = count, .dx = dos::near(bytes.data())};
    if (dos::dosCall(write).carry) failWithDosError();
    if (write.ax != count) fail(code::diskFull, 0);
  }

  void closeFile(FileHandle file) override {
    OpenFile& open = files_.held(file);
    if (!open.isOpen) return;
    open.isOpen = false;
    if (open.ownsHandle && !closed(open.handle)) failWithDosError();
  }

  void closeAllFiles() override {
    for (OpenFile& open : files_.all()) {
      if (open.isOpen && open.ownsHandle) static_cast<void>(closed(open.handle));
      open.isOpen = false;
    }
  }

  // A pattern, which DOS's search would match against other names, names no file.
  std::optional<FileTime> writtenAt(std::string_view path) override {
    const PathUse use = pathUse(path, Direction::reading, HostSystem::dos);
    if (use.kind != PathUse::Kind::file || path.size() > dos::kLongestPath ||
        path.find_first_of("*?") != std::string_view::npos) {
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
  FileHandle keep(std::uint16_t handle, bool isScreen = false, bool ownsHandle = true) {
    return files_.keep(OpenFile{handle, isScreen, ownsHandle, true});
  }

  // What the shared path rules decided for a path that names no file.
  FileHandle openOther(const PathUse& use, std::uint8_t mode) {
    switch (use.kind) {
      case PathUse::Kind::standardInput: return keep(kStandardInput, false, false);
      case PathUse::Kind::standardOutput: return keep(kStandardOutput, true, false);
      case PathUse::Kind::systemDevice:
        if (const std::uint16_t handle = tryOpen(dos::near(use.systemName), mode); handle != kNoHandle) {
          return keep(handle);
        }
        failWithDosError();
      case PathUse::Kind::refused:
      case PathUse::Kind::file: break;
    }
    fail(use.code, 0);
  }

  HandleTable<OpenFile> files_;
};

}  // namespace

std::unique_ptr<Platform> makeSystemPlatform() { return std::make_unique<DosPlatform>(); }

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

// A device that is the console's output.
bool standardOutputIsTerminal() {
  Registers info{.ax = 0x4400, .bx = kStandardOutput};
  return !dos::dosCall(info).carry && (info.dx & 0x82) == 0x82;
}

void readStandardInputAsBytes() {}  // a DOS handle gives a file's bytes as they are

bool slashOptionsAreUsual() { return true; }

}  // namespace solvarin
