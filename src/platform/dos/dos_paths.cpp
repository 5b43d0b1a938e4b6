#include "platform/dos/dos_paths.h"

#include <cstring>

#include "platform/dos/dos_calls.h"

namespace solvarin::dos {

DosPath::DosPath(std::string_view path) {
  std::memcpy(text_, path.data(), path.size());
  text_[path.size()] = '\0';
}

std::uint16_t DosPath::address() const { return near(text_); }

bool findFirst(const char* path, std::uint8_t attributes, Found& found, int& error) {
  // The disk transfer area that DOS fills: the attributes at 15h, the time and
  // the date at 16h and 18h, the size at 1Ah, the name at 1Eh.
  static unsigned char transferArea[43];
  Registers area{.ax = word(0x1A, 0), .dx = near(transferArea)};
  dosCall(area);
  Registers first{.ax = word(0x4E, 0), .cx = attributes, .dx = near(path)};
  if (dosCall(first).carry) {
    error = lastDosError();
    return false;
  }
  found.attributes = transferArea[0x15];
  std::memcpy(&found.time, transferArea + 0x16, 2);
  std::memcpy(&found.date, transferArea + 0x18, 2);
  std::memcpy(&found.size, transferArea + 0x1A, 4);
  std::memcpy(found.name, transferArea + 0x1E, sizeof found.name);
  return true;
}

namespace {

// The days of the year before each month's first, in a common year.
constexpr std::uint16_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// DOS's dates run from 1980 to 2107, when every fourth year is a leap year but 2100.
bool isLeap(int year) { return year % 4 == 0 && year != 2100; }

std::uint32_t daysSince1980(int year, int month, int day) {
  const int years = year - 1980;
  std::uint32_t days = static_cast<std::uint32_t>(years * 365 + (years + 3) / 4 - (year > 2100 ? 1 : 0));
  days += kDaysBefore[(month + 11) % 12] + static_cast<std::uint32_t>(day - 1);
  if (month > 2 && isLeap(year)) ++days;
  return days;
}

}  // namespace

// The packed date: the year from 1980, the month, the day; the packed time: the
// hour, the minute and the second in steps of two.
FileTime fileTimeOf(const Found& entry) {
  const CalendarDate date{1980 + (entry.date >> 9), (entry.date >> 5) & 0x0F, entry.date & 0x1F};
  const int hour = entry.time >> 11;
  const int minute = (entry.time >> 5) & 0x3F;
  const int second = (entry.time & 0x1F) * 2;
  const std::uint32_t seconds = daysSince1980(date.year, date.month, date.day) * 86400u +
                                static_cast<std::uint32_t>(hour * 3600 + minute * 60 + second);
  return FileTime{std::int64_t{seconds}, 0, date, hour, minute, second};
}

}  // namespace solvarin::dos
