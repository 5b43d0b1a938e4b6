#pragma once

// The lines a board run shows on the console, besides the empty line of every run.

#include <string_view>

namespace solvarin {

// A file to read is missing: the configuration or the drop file.
inline constexpr std::string_view kFileNotFoundMessage = "Cannot Find Configuration File!";
// Every other failure.
inline constexpr std::string_view kUnexpectedErrorMessage = "Unexpected Error - Program Terminated";
// The drop file read holds no birth date.
inline constexpr std::string_view kDropFileRejectedMessage = "Error in Drop File - Program Terminated";

}  // namespace solvarin
