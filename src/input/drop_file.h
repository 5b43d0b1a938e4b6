#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "calendar/day_number.h"
#include "input/config.h"
#include "platform/platform.h"
#include "text/text.h"

namespace solvarin {

struct DropRecord {
  Text callerName;
  Text birthDateText;
  Text birthDateField;  // where it stood: "item 10" or "item 11", or "line 32" of DOOR.SYS
  Text path;            // the drop file read, as the program formed its path
};

inline constexpr std::string_view kTribbsFileName = "TRIBBS.SYS";
// The items read from TRIBBS.SYS, and the first that may hold the birth date; the
// one after it is the other.
inline constexpr int kTribbsItemsRead = 11;
inline constexpr int kFirstDateItem = 10;
inline constexpr std::string_view kDoorFileName = "DOOR.SYS";
// The line of DOOR.SYS that holds the birth date, the last one read.
inline constexpr int kDoorBirthDateLine = 32;

// How a kind of drop file is split: into items (see ItemReader), each candidate for
// the birth date tested by looksLikeDate; or into lines (see LineReader), the one
// for the birth date holding a month 1 to 12 and a day 1 to 31.
enum class DropFileLayout : unsigned char { items, lines };

struct DropFileKind;

// The drop file a run opened, or failed to open, and what it read where it looks for
// the birth date, whether or not it found one there: the last two items or lines of
// those it reads, as far as the file had them (empty when it had not).
struct OpenedDropFile {
  const DropFileKind* kind = nullptr;
  Text lastRead[2];
};

// A kind of drop file a run may read: its name, its reader (which reads from the
// open file, keeps the last two items or lines it reads in `opened`, and leaves the
// record's path to its caller; nothing when the file holds no birth date), and
// where a run looks for the birth date in it, which is what a rejected one is
// described by.
struct DropFileKind {
  std::string_view fileName;
  std::optional<DropRecord> (*read)(Platform& platform, FileHandle file, OpenedDropFile& opened);
  DropFileLayout layout;
  unsigned char firstDatePlace;  // the first item or line that may hold the birth date
  unsigned char lastDatePlace;   // the last one, and the last one read
};

// The kinds in the order a folder is looked in for them: TRIBBS.SYS, then DOOR.SYS.
inline constexpr std::size_t kDropFileKindCount = 2;
extern const DropFileKind kDropFileKinds[kDropFileKindCount];
inline const DropFileKind& kDoorFile = kDropFileKinds[1];

// Which of the two a run reads when the folder holds both, in the sysop's words.
inline constexpr std::string_view kLaterDropFileRule =
    "of two regular files, DOOR.SYS is read when it was written more than 2 seconds after TRIBBS.SYS, "
    "TRIBBS.SYS otherwise";

// Reads dropDir + "TRIBBS.SYS": eleven items, the second the caller's name. The
// birth date is item 10, or item 11 when a "City, State" line split into two items
// and moved it; a candidate counts as a date by looksLikeDate.
// A folder that holds no TRIBBS.SYS is looked in for dropDir + "DOOR.SYS" (see
// readDoorFile); only a missing file falls back, never a missing folder or a file
// that fails to read or is rejected. Boards that run several doors leave another
// door's drop file behind, so where the folder holds both as regular files, the one
// written later is this caller's: DOOR.SYS when it was written more than 2 seconds
// after TRIBBS.SYS (a DOS file time's step), TRIBBS.SYS otherwise. When the file read holds no birth date, it
// writes kDropFileRejectedMessage on the console and returns nothing, leaving the
// file for the end of the run to close. `opened` is given the kind of the file it
// opens, or fails to, before it opens it, and what the kind's reader keeps.
std::optional<DropRecord> readDropFile(Platform& platform, const RunConfig& config, OpenedDropFile& opened);
inline std::optional<DropRecord> readDropFile(Platform& platform, const RunConfig& config) {
  OpenedDropFile opened;
  return readDropFile(platform, config, opened);
}

// Whether a text can be a birth date at all: its third character is "/".
bool looksLikeDate(std::string_view item);

// The birth date as month, day and year. Month and day are the first two characters
// and the two from position 4, with no range test. A ten-character MM/DD/YYYY
// date keeps its four-digit year; otherwise the last two characters are the year in
// today's century, or in the one before when that would put the birthday after today.
DateParts birthParts(std::string_view birthDateText, DateParts today);

}  // namespace solvarin
