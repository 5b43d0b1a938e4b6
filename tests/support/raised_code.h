#pragma once

// What a call raised, for the tests that expect a run error.

#include <optional>

#include "base/run_error.h"

namespace solvarin::testing {

// The code of the RunError that `call` raised, or nothing when it returned.
template <typename Call>
std::optional<int> raisedCode(Call&& call) {
  const std::optional<RunError> error = trapped([&call] { call(); });
  if (!error) return std::nullopt;
  return error->code;
}

}  // namespace solvarin::testing
