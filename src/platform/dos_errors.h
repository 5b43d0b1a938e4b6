#pragma once

// What DOS's error numbers mean to a run: the run-error code each one comes to,
// and DOS's words for it; and the names DOS takes. Pure rules, so that they build
// and are tested on every system; the DOS program uses them for its extended
// error numbers and before it opens any path.

#include <cstdint>
#include <optional>
#include <string>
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

// A part of a path that DOS would not take as written. DOS cuts a name to eight
// characters and its extension to three without a word, so that such a part would
// name another file; a part with a character no DOS name holds (a wildcard among
// them) names no file. Either is a failure before anything is opened.
struct DosNameFault {
  std::string part;
  std::string cut;  // what DOS would make of the part; empty when it would take none
};

// The first part of `path` (between "\" and "/", after a drive "X:") that is no
// DOS name; nothing when every part is one. "." and ".." are names.
std::optional<DosNameFault> dosNameFault(std::string_view path);

// The sysop's words for the fault: the part, and what DOS would have made of it.
std::string dosNameFaultText(const DosNameFault& fault);

}  // namespace solvarin
