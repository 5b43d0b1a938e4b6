// Run errors on DOS, which has no C++ runtime to unwind the stack: a raise jumps
// straight back into the innermost trap. Destructors between the two are skipped;
// whatever they would have freed is given up with the run that follows the trap.

#include "base/run_error.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos_errors.h"

namespace solvarin {

namespace {

struct Trap {
  void* jumpBuffer[5];
  Trap* enclosing;
};

Trap* innermost = nullptr;
RunError raised{0, 0};

}  // namespace

void raiseRunError(RunError error) {
  // Raised outside every trap: nothing is left to report it, and the run has failed.
  if (innermost == nullptr) dos::terminate(1);
  raised = error;
  __builtin_longjmp(innermost->jumpBuffer, 1);
}

std::optional<RunError> trapRunErrors(void (*body)(void*), void* context) {
  Trap trap{};
  trap.enclosing = innermost;
  innermost = &trap;
  if (__builtin_setjmp(trap.jumpBuffer) != 0) {
    innermost = trap.enclosing;
    return raised;
  }
  body(context);
  innermost = trap.enclosing;
  return std::nullopt;
}

}  // namespace solvarin

// From the break and critical-error handlers of the start-up code, on the
// program's stack with its segments: Ctrl-C or Ctrl-Break (`dosError` 0), or a
// critical error that DOS allows no failing, ends the run through its trap as
// any failure does, with the console's message, and with the display file's
// replacement discarded. DOS is left inside the call that met it; the calls the
// trap makes next put it right.
extern "C" [[noreturn]] __attribute__((used)) void dosEscape(int dosError) {
  solvarin::raiseRunError(
      solvarin::RunError{dosError == 0 ? solvarin::code::otherFailure : solvarin::codeForDosError(dosError), dosError});
}
