#pragma once

#include <optional>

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
// file for the end of the run to close.
std::optional<DropRecord> readDropFile(Platform& platform, const RunConfig& config);

// Whether a text can be a birth date at all: its third character is "/".
bool looksLikeDate(std::string_view item);
// What a rejected drop file lacks, in the sysop's words.
inline constexpr std::string_view kNoBirthDate =
    "TRIBBS.SYS: neither item 10 nor item 11 has \"/\" as its third character; DOOR.SYS: line 32 holds "
    "no month and day";

// The birth date as month, day and year. Month and day are the first two characters
// and the two from position 4, with no range test. A ten-character MM/DD/YYYY
// date keeps its four-digit year; otherwise the last two characters are the year in
// today's century, or in the one before when that would put the birthday after today.
DateParts birthParts(std::string_view birthDateText, DateParts today);

}  // namespace solvarin
