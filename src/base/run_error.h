#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

namespace solvarin {

// The one failure of a run. It carries a run-error code and travels to the innermost
// trap (see trapRunErrors): a run's is its error trap, and only what observes a
// failure to say more of it (the setup check, a lookup that answers "nothing")
// traps it on the way.
// `systemError` is the system's own number for the failure (errno, a Windows or a
// DOS error), set where the failure was met, 0 when it was not the system's.
struct RunError {
  std::int16_t code;
  int systemError = 0;
};

// Ends the step in progress and everything between it and the innermost trap,
// which receives `error`.
[[noreturn]] void raiseRunError(RunError error);

// Runs `body(context)` under a trap: returns the run error raised in it, or nothing
// when it ran to its end. Running out of memory arrives as code 7. Traps nest: a
// raise reaches the innermost one.
std::optional<RunError> trapRunErrors(void (*body)(void*), void* context);

// The same for any callable.
template <typename Body>
std::optional<RunError> trapped(Body&& body) {
  using Callable = std::remove_reference_t<Body>;
  return trapRunErrors([](void* context) { (*static_cast<Callable*>(context))(); },
                       const_cast<void*>(static_cast<const void*>(&body)));
}

// The codes the run can meet. Only fileNotFound is told apart by the error trap.
namespace code {
inline constexpr std::int16_t outOfMemory = 7;
inline constexpr std::int16_t badArgument = 5;      // to a text operation
inline constexpr std::int16_t undefinedNumber = 6;  // text of an infinite or undefined number
inline constexpr std::int16_t textTooLong = 15;     // a text past 32767 characters
inline constexpr std::int16_t outOfPaper = 27;
inline constexpr std::int16_t otherFailure = 51;  // any other operating-system failure
inline constexpr std::int16_t fileNotFound = 53;  // a file to read is missing, its directory is not
inline constexpr std::int16_t deviceFault = 57;   // a general device failure
inline constexpr std::int16_t diskFull = 61;      // a write stored fewer bytes than asked
inline constexpr std::int16_t inputPastEnd = 62;  // the file ended before an item was complete
inline constexpr std::int16_t tooManyFiles = 67;
inline constexpr std::int16_t writeProtected = 70;
inline constexpr std::int16_t driveNotReady = 71;
inline constexpr std::int16_t diskFault = 72;     // a data, seek or media fault
inline constexpr std::int16_t accessDenied = 75;  // read-only file, or the name is a directory
inline constexpr std::int16_t pathNotFound = 76;  // a directory on the path does not exist
}  // namespace code

}  // namespace solvarin
