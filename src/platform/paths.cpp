#include "platform/paths.h"

#include <algorithm>
#include <array>

#include "base/run_error.h"
#include "text/text.h"

namespace solvarin {

std::string upperCased(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), upperCase);
  return result;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperCase(a[i]) != upperCase(b[i])) return false;
  }
  return true;
}

namespace {

using Kind = PathOpening::Kind;

// Every device rule: its name, what each direction does, and what each system calls it.
struct DeviceRule {
  std::string_view name;
  Device device;
  Kind reading;
  Kind writing;
  const char* posixName;
  const char* windowsName;
  const char* dosName;
};

// On DOS the screen is the PC's own, as the console is; the keyboard is standard input.
constexpr std::array<DeviceRule, 8> kDeviceRules{{
    {"KYBD:", Device::keyboard, Kind::standardInput, Kind::refused, nullptr, nullptr, nullptr},
    {"SCRN:", Device::screen, Kind::refused, Kind::standardOutput, nullptr, nullptr, nullptr},
    {"NULL:", Device::nullDevice, Kind::systemDevice, Kind::systemDevice, "/dev/null", "NUL", "NUL"},
    {"LPT1:", Device::lpt1, Kind::systemDevice, Kind::systemDevice, "/dev/lp0", "\\\\.\\LPT1", "LPT1"},
    {"LPT2:", Device::lpt2, Kind::systemDevice, Kind::systemDevice, "/dev/lp1", "\\\\.\\LPT2", "LPT2"},
    {"LPT3:", Device::lpt3, Kind::systemDevice, Kind::systemDevice, "/dev/lp2", "\\\\.\\LPT3", "LPT3"},
    {"COM1:", Device::com1, Kind::systemDevice, Kind::systemDevice, "/dev/ttyS0", "\\\\.\\COM1", "COM1"},
    {"COM2:", Device::com2, Kind::systemDevice, Kind::systemDevice, "/dev/ttyS1", "\\\\.\\COM2", "COM2"},
}};

// Every device name is four characters and a colon, so a path without that colon
// is looked up no further.
constexpr std::size_t kColon = 4;
static_assert(std::all_of(kDeviceRules.begin(), kDeviceRules.end(),
                          [](const DeviceRule& r) { return r.name.size() == kColon + 1 && r.name[kColon] == ':'; }));

const DeviceRule* deviceRuleFor(std::string_view path) {
  if (path.size() <= kColon || path[kColon] != ':') return nullptr;
  const auto* const rule = std::ranges::find_if(
      kDeviceRules, [path](const DeviceRule& r) { return equalIgnoringCase(path.substr(0, r.name.size()), r.name); });
  return rule == kDeviceRules.end() ? nullptr : rule;
}

const char* systemNameOf(const DeviceRule& rule, HostSystem system) {
  switch (system) {
    case HostSystem::posix: return rule.posixName;
    case HostSystem::windows: return rule.windowsName;
    case HostSystem::dos: return rule.dosName;
  }
  return nullptr;
}

}  // namespace

Device deviceNamed(std::string_view path) {
  const DeviceRule* rule = deviceRuleFor(path);
  return rule == nullptr ? Device::none : rule->device;
}

PathOpening pathOpening(std::string_view path, Direction direction, HostSystem system) {
  if (path.find('\0') != std::string_view::npos) {
    return PathOpening{Kind::refused, deviceNamed(path), code::otherFailure, nullptr};
  }
  const DeviceRule* rule = deviceRuleFor(path);
  if (rule == nullptr) return PathOpening{Kind::file, Device::none, 0, nullptr};
  const Kind kind = direction == Direction::reading ? rule->reading : rule->writing;
  return PathOpening{kind, rule->device, kind == Kind::refused ? code::accessDenied : std::int16_t{0},
                     systemNameOf(*rule, system)};
}

PathFacts factsOfDevice(const PathOpening& use) {
  PathFacts facts;
  if (use.device == Device::none) {  // refused before it names a device
    facts.kind = PathFacts::Kind::refused;
    facts.createCode = use.code;
    facts.reason = "the path holds a NUL character";
    return facts;
  }
  facts.kind = PathFacts::Kind::device;
  switch (use.kind) {
    case PathOpening::Kind::standardOutput: facts.found = "standard output"; break;
    case PathOpening::Kind::systemDevice: facts.found = use.systemName; break;
    default: facts.found = use.device == Device::keyboard ? "standard input" : "a device"; break;
  }
  if (use.kind == PathOpening::Kind::refused) {
    facts.createCode = use.code;
    facts.reason = "the device cannot be written";
  }
  return facts;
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

namespace {
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

std::size_t letterCount(std::string_view name) {
  return static_cast<std::size_t>(std::count_if(name.begin(), name.end(), isLetter));
}

std::string caseVariant(std::string_view name, std::uint64_t variant) {
  std::string spelling = upperCased(name);
  std::size_t bit = letterCount(name);
  for (char& c : spelling) {
    if (!isLetter(c)) continue;
    --bit;
    if (((variant >> bit) & 1U) != 0) c = static_cast<char>(c - 'A' + 'a');
  }
  return spelling;
}

}  // namespace solvarin
