// Run errors as C++ exceptions, on the systems with a C++ runtime.

#include <new>

#include "base/run_error.h"

namespace solvarin {

void raiseRunError(RunError error) { throw error; }

std::optional<RunError> trapRunErrors(void (*body)(void*), void* context) {
  try {
    body(context);
  } catch (const RunError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return RunError{code::outOfMemory};
  }
  return std::nullopt;
}

}  // namespace solvarin
