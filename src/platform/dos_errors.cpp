#include "platform/dos_errors.h"

#include <algorithm>
#include <array>

#include "base/run_error.h"

namespace solvarin {

namespace {

// Small entries: the DOS program carries the table in its 48 KiB.
struct DosError {
  std::uint8_t number;
  std::int8_t code;
  const char* words;
};

constexpr std::int8_t other = code::otherFailure;

// A missing file and a drive that is not there are both a file that cannot be
// found; a bad sector, a failed seek and a data error are all faults of the disk.
constexpr std::array<DosError, 30> kDosErrors{{
    {1, other, "invalid function"},
    {2, code::fileNotFound, "file not found"},
    {3, code::pathNotFound, "path not found"},
    {4, code::tooManyFiles, "too many open files"},
    {5, code::accessDenied, "access denied"},
    {6, other, "invalid handle"},
    {8, other, "not enough memory"},
    {12, other, "invalid access mode"},
    {15, code::fileNotFound, "invalid drive"},
    {18, other, "no more files"},
    {19, code::writeProtected, "disk write-protected"},
    {20, other, "unknown unit"},
    {21, code::driveNotReady, "drive not ready"},
    {22, other, "unknown command"},
    {23, code::diskFault, "data error (CRC)"},
    {24, other, "bad request length"},
    {25, code::diskFault, "seek error"},
    {26, other, "unknown media type"},
    {27, code::diskFault, "sector not found"},
    {28, code::outOfPaper, "printer out of paper"},
    {29, other, "write fault"},
    {30, other, "read fault"},
    {31, code::deviceFault, "general failure"},
    {32, other, "sharing violation"},
    {33, other, "lock violation"},
    {34, other, "invalid disk change"},
    {36, other, "sharing buffer overflow"},
    {80, other, "file exists"},
    {82, other, "cannot make directory entry"},
    {83, other, "fail on critical error"},
}};

const DosError* find(int dosError) {
  const auto* const entry = std::ranges::find(kDosErrors, dosError, &DosError::number);
  return entry == kDosErrors.end() ? nullptr : entry;
}

}  // namespace

std::int16_t codeForDosError(int dosError) {
  const DosError* const entry = find(dosError);
  return entry == nullptr ? other : entry->code;
}

std::int16_t codeForDosCreateError(int dosError) {
  constexpr int kInvalidDrive = 15;
  if (dosError == kInvalidDrive) return code::pathNotFound;
  const std::int16_t code = codeForDosError(dosError);
  return code == code::fileNotFound ? code::accessDenied : code;
}

std::string_view dosErrorWords(int dosError) {
  const DosError* const entry = find(dosError);
  return entry == nullptr ? std::string_view() : entry->words;
}

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;

// Control characters, the blank, the wildcards and the characters DOS uses to
// separate and to switch are in no DOS name.
bool isNameCharacter(char c) {
  return static_cast<unsigned char>(c) > ' ' &&
         std::string_view(R"("*+,/:;<=>?[\]|)").find(c) == std::string_view::npos;
}

std::optional<DosNameFault> faultOfPart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return std::nullopt;
  const std::size_t dot = part.find('.');
  const std::string_view name = part.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
  const bool taken = std::ranges::all_of(name, isNameCharacter) && std::ranges::all_of(extension, isNameCharacter) &&
                     !name.empty() && extension.find('.') == std::string_view::npos;
  if (!taken) return DosNameFault{std::string(part), std::string()};
  if (name.size() <= kNameLength && extension.size() <= kExtensionLength) return std::nullopt;
  std::string cut(name.substr(0, kNameLength));
  if (!extension.empty()) (cut += '.') += extension.substr(0, kExtensionLength);
  return DosNameFault{std::string(part), cut};
}

}  // namespace

std::optional<DosNameFault> dosNameFault(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
    path.remove_prefix(2);
  }
  while (true) {
    const std::size_t separator = path.find_first_of("\\/");
    if (std::optional<DosNameFault> fault = faultOfPart(path.substr(0, separator))) return fault;
    if (separator == std::string_view::npos) return std::nullopt;
    path.remove_prefix(separator + 1);
  }
}

std::string dosNameFaultText(const DosNameFault& fault) {
  std::string text = "the part \"" + fault.part + "\" is no DOS name";
  return fault.cut.empty() ? text : text + "; DOS would cut it to \"" + fault.cut + '"';
}

}  // namespace solvarin
