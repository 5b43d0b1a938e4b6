#pragma once

// What DOS's error numbers mean to a run: the run-error code each one comes to,
// and DOS's words for it. Pure tables, so that they build and are tested on every
// system; the DOS program uses them for its extended error numbers.

#include <cstdint>
#include <string_view>

namespace solvarin {

// The run-error code for DOS error `dosError`; an error without a code of its own
// is another operating-system failure (51).
std::int16_t codeForDosError(int dosError);

// The same for a file being created, which cannot be a missing file: "file not
// found" (which some DOSes answer for a name that is a folder) is access denied,
// and a drive that is not there is a path not found.
std::int16_t codeForDosCreateError(int dosError);

// DOS's short words for `dosError`; empty for a number it has none for.
std::string_view dosErrorWords(int dosError);

}  // namespace solvarin
