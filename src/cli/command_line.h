#pragma once

// The few words the program answers to instead of doing its job. Boards pass node
// numbers and paths, which the job never looks at.

#include <string>
#include <string_view>

namespace solvarin {

enum class Command { run, help, version, check };

// Decided by the first argument alone (empty when there is none); every other
// argument is ignored. `slashOptions`: "/?" asks for help too, as on Windows.
Command commandFor(std::string_view firstArgument, bool slashOptions);

std::string helpText();
std::string versionText();

}  // namespace solvarin
