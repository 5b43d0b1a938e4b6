#pragma once

// Path rules shared by every platform implementation. They touch no operating system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_inspector.h"
#include "platform/platform.h"

namespace solvarin {

// The devices a path can name by its first five characters.
enum class Device { none, keyboard, screen, nullDevice, lpt1, lpt2, lpt3, com1, com2 };

// Upper-cases ASCII a to z only; every other byte stays as it is.
std::string upperCased(std::string_view text);

bool equalIgnoringCase(std::string_view a, std::string_view b);

// "KYBD:", "SCRN:", "NULL:", "LPT1:" to "LPT3:", "COM1:", "COM2:" in any case, at the
// very start of the path; whatever follows the five characters does not matter.
Device deviceNamed(std::string_view path);

enum class Direction { reading, writing };
enum class HostSystem { posix, windows, dos };

// What opening a path in a direction comes to, decided before any system call; each
// platform only carries it out.
struct PathOpening {
  enum class Kind {
    file,            // the path names a file, to be looked up by the system's rules
    standardInput,   // the keyboard: the process's standard input, borrowed
    standardOutput,  // the screen: the process's standard output, borrowed
    refused,         // fails with `code` before anything is opened
    systemDevice,    // the device the system calls `systemName`
  };
  Kind kind;
  Device device;
  std::int16_t code;       // for refused
  const char* systemName;  // for systemDevice
};

// A path holding a NUL byte is refused with code 51: a system call would cut the path
// there and open another file than the one named. The keyboard cannot be written
// nor the screen read (code 75); the null device, the printers and the serial ports
// open as the system names them, for either direction.
PathOpening pathOpening(std::string_view path, Direction direction, HostSystem system);

// For the setup check, a path that names no file, as its use for writing decides:
// the device and what it opens, or the refusal and its reason. Whether a device the
// system names is there is the platform's to add.
PathFacts factsOfDevice(const PathOpening& use);

// The components of a path; "/" and "\" both separate, and empty components
// (from doubled or trailing separators) are dropped.
std::vector<std::string> pathComponents(std::string_view path);

// Offers one directory entry to the search for `name`: of the entries that equal it
// ignoring ASCII case, `best` keeps the bytewise smallest, so that the choice does not
// depend on the order the directory lists them. The entries are offered one at a time
// as the directory is read, so a search holds one name, however large the directory.
void keepSmallestMatch(std::string_view name, std::string_view entry, std::optional<std::string>& best);

// How many ASCII letters `name` holds: 2 to that power spellings equal it ignoring case.
std::size_t letterCount(std::string_view name);

// Spelling number `variant` of `name` among those equal to it ignoring case: each
// letter upper-cased where its bit of `variant` is clear and lower-cased where it is
// set, the first letter's bit the highest. As upper-case letters come before
// lower-case ones, the numbers 0 to 2^letterCount(name) - 1 give every spelling in
// increasing byte order.
std::string caseVariant(std::string_view name, std::uint64_t variant);

}  // namespace solvarin
