#pragma once

// What a call raised, for the tests that expect a run error.

#include <optional>

#include "base/run_error.h"

namespace solvarin::testing {

// The code of the RunError that `call` raised, or nothing when it returned.
template <typename Call>
std::optional<int> raisedCode(Call&& call) {
  try {
    call();
  } catch (const RunError& error) {
    return error.code;
  }
  return std::nullopt;
}

}  // namespace solvarin::testing
