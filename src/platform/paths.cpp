#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/run_error.h"

namespace solvarin {

namespace {

char upperCasedChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string upperCased(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), upperCasedChar);
  return result;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperCasedChar(a[i]) != upperCasedChar(b[i])) return false;
  }
  return true;
}

Device deviceNamed(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, Device>, 8> names{{
      {"KYBD:", Device::keyboard},
      {"SCRN:", Device::screen},
      {"NULL:", Device::nullDevice},
      {"LPT1:", Device::lpt1},
      {"LPT2:", Device::lpt2},
      {"LPT3:", Device::lpt3},
      {"COM1:", Device::com1},
      {"COM2:", Device::com2},
  }};
  if (path.size() < 5) return Device::none;
  const std::string start = upperCased(path.substr(0, 5));
  for (const auto& [name, device] : names) {
    if (start == name) return device;
  }
  return Device::none;
}

void requireNoNul(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) throw RunError{code::otherFailure};
}

std::vector<std::string> pathComponents(std::string_view path) {
  std::vector<std::string> components;
  while (!path.empty()) {
    const std::size_t separator = path.find_first_of("/\\");
    if (separator != 0) components.emplace_back(path.substr(0, separator));
    if (separator == std::string_view::npos) break;
    path.remove_prefix(separator + 1);
  }
  return components;
}

void keepSmallestMatch(std::string_view name, std::string_view entry, std::optional<std::string>& best) {
  if (equalIgnoringCase(entry, name) && (!best || entry < *best)) best = entry;
}

}  // namespace solvarin
