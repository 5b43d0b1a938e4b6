#pragma once

#include <optional>

#include "input/drop_file.h"
#include "platform/platform.h"
#include "text/text.h"

namespace solvarin {

// The fields of DOOR.SYS the greeting needs, read from the open file: line 10 the
// caller's name as the board wrote it, line 32 the birth date, MM/DD/YY or MM/DD/YYYY
// with "/" or "-" between the parts. The birth date is given with "/" where it had
// "-", so that the birth-date rules read it as they read one from TRIBBS.SYS. Nothing
// when the file has fewer than 32 lines or line 32 holds no month 1 to 12 and day 1 to
// 31: boards that keep no birth date write 00/00/00 there, or an empty line. Lines
// after 32 are never read. Lines 31 and 32 are kept in `opened`, as they were read.
// The record's path is the caller's to fill in.
std::optional<DropRecord> readDoorFile(Platform& platform, FileHandle file, OpenedDropFile& opened);

// Whether a line of DOOR.SYS holds a birth date as readDoorFile takes one from line 32.
bool holdsDoorFileDate(std::string_view line);

}  // namespace solvarin
