#include "input/drop_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/console_messages.h"
#include "base/run_error.h"
#include "calendar/date_fields.h"
#include "input/door_file.h"
#include "input/item_reader.h"

namespace solvarin {

namespace {

constexpr int kNameItem = 2;

std::optional<DropRecord> readTribbsFile(Platform& platform, FileHandle file) {
  ItemReader reader(platform, file);
  Text items[kTribbsItemsRead];
  std::generate(std::begin(items), std::end(items), [&reader] { return reader.readItem(); });

  const Text& first = items[kFirstDateItem - 1];
  const Text& second = items[kFirstDateItem];
  if (looksLikeDate(first))
    return DropRecord{items[kNameItem - 1], first, "item " + std::to_string(kFirstDateItem), {}};
  if (looksLikeDate(second))
    return DropRecord{items[kNameItem - 1], second, "item " + std::to_string(kFirstDateItem + 1), {}};
  return std::nullopt;
}

// DOS keeps a file's time in steps of 2 seconds, and a board may write both drop
// files for one caller: DOOR.SYS is the later only when written more than that after.
// The times are compared as exactly as the system keeps them.
constexpr std::int64_t kFileTimeStep = 2;

bool writtenMoreThanAStepAfter(const FileTime& later, const FileTime& earlier) {
  const std::int64_t seconds = later.seconds - earlier.seconds;
  if (seconds != kFileTimeStep) return seconds > kFileTimeStep;
  return later.nanoseconds > earlier.nanoseconds;
}

bool doorFileWrittenLater(Platform& platform, const RunConfig& config) {
  const std::optional<FileTime> tribbs = platform.writtenAt(config.dropDir + Text(kTribbsFileName));
  if (!tribbs) return false;
  const std::optional<FileTime> door = platform.writtenAt(config.dropDir + Text(kDoorFileName));
  return door && writtenMoreThanAStepAfter(*door, *tribbs);
}

bool hasFourDigitYear(std::string_view b) {
  if (b.size() != 10 || b[5] != '/') return false;
  const std::string_view year = b.substr(6);
  return std::all_of(year.begin(), year.end(), isDigit);
}

}  // namespace

bool looksLikeDate(std::string_view item) { return textEquals(midText(item, 3, 1), "/"); }

std::optional<DropRecord> readDropFile(Platform& platform, const RunConfig& config) {
  const bool doorFileLater = doorFileWrittenLater(platform, config);
  Text path = config.dropDir + Text(kTribbsFileName);
  std::optional<FileHandle> file;
  if (!doorFileLater) file = platform.openIfPresent(path);
  const bool isDoorFile = !file;
  if (isDoorFile) {
    path = config.dropDir + Text(kDoorFileName);
    file = platform.openForReading(path);
  }
  std::optional<DropRecord> record = isDoorFile ? readDoorFile(platform, *file) : readTribbsFile(platform, *file);
  if (!record) {
    platform.writeConsoleLine(kDropFileRejectedMessage);
    return std::nullopt;
  }
  platform.closeFile(*file);
  record->path = path;
  return record;
}

DateParts birthParts(std::string_view b, DateParts today) {
  const auto [month, day] = monthAndDay(b);
  if (hasFourDigitYear(b)) return DateParts{month, day, numericValue(rightText(b, 4))};

  // The latest year with those two digits whose date is not after today: in
  // today's century, or else in the one before.
  const double twoDigits = static_cast<double>(numericValue(rightText(b, 2)));
  const double century = 100.0 * std::floor(static_cast<double>(today.year) / 100.0);
  const DateParts thisCentury{month, day, static_cast<float>(century + twoDigits)};
  if (dayNumber(thisCentury) <= dayNumber(today)) return thisCentury;
  return DateParts{month, day, static_cast<float>(century - 100.0 + twoDigits)};
}

}  // namespace solvarin
