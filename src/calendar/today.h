#pragma once

#include <string>

#include "calendar/day_number.h"
#include "platform/platform.h"

namespace solvarin {

// The date as the system gives it in text: MM-DD-YYYY, each field zero-padded.
std::string systemDateText(CalendarDate date);

// The date as the sysop reads it in a report: YYYY-MM-DD.
std::string isoDateText(CalendarDate date);
// A file's time as the sysop reads it in a report: YYYY-MM-DD HH:MM:SS.
std::string isoDateTimeText(const FileTime& time);
// Today's date split from that text by the same rules that split the birth date.
DateParts todayParts(CalendarDate today);

}  // namespace solvarin
