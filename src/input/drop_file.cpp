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

std::optional<DropRecord> readTribbsFile(Platform& platform, FileHandle file, OpenedDropFile& opened) {
  ItemReader reader(platform, file);
  Text items[kTribbsItemsRead];
  std::generate(std::begin(items), std::end(items), [&reader] { return reader.readItem(); });

  opened.lastRead[0] = items[kFirstDateItem - 1];
  opened.lastRead[1] = items[kFirstDateItem];
  // Item 10, or else item 11.
  const int dateItem = looksLikeDate(items[kFirstDateItem - 1]) ? kFirstDateItem : kFirstDateItem + 1;
  if (!looksLikeDate(items[dateItem - 1])) return std::nullopt;
  return DropRecord{items[kNameItem - 1], items[dateItem - 1], "item " + std::to_string(dateItem), {}};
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

Text pathOf(const RunConfig& config, const DropFileKind& kind) { return config.dropDir + Text(kind.fileName); }

// The kind to open first: of the kinds whose files are there, in the table's order,
// each one written more than a step after the one chosen before it is chosen
// instead. A kind whose file has no time ends the search.
std::size_t kindWrittenLater(Platform& platform, const RunConfig& config) {
  std::size_t chosen = 0;
  std::optional<FileTime> chosenTime = platform.writtenAt(pathOf(config, kDropFileKinds[0]));
  for (std::size_t kind = 1; chosenTime && kind < kDropFileKindCount; ++kind) {
    const std::optional<FileTime> time = platform.writtenAt(pathOf(config, kDropFileKinds[kind]));
    if (!time) break;
    if (writtenMoreThanAStepAfter(*time, *chosenTime)) {
      chosen = kind;
      chosenTime = time;
    }
  }
  return chosen;
}

bool hasFourDigitYear(std::string_view b) {
  if (b.size() != 10 || b[5] != '/') return false;
  const std::string_view year = b.substr(6);
  return std::all_of(year.begin(), year.end(), isDigit);
}

}  // namespace

constinit const DropFileKind kDropFileKinds[kDropFileKindCount] = {
    {kTribbsFileName, readTribbsFile, DropFileLayout::items, kFirstDateItem, kFirstDateItem + 1},
    {kDoorFileName, readDoorFile, DropFileLayout::lines, kDoorBirthDateLine, kDoorBirthDateLine},
};

bool looksLikeDate(std::string_view item) { return textEquals(midText(item, 3, 1), "/"); }

std::optional<DropRecord> readDropFile(Platform& platform, const RunConfig& config, OpenedDropFile& opened) {
  // The kind written later is opened alone; otherwise a missing file falls back to
  // the next kind, and the last one must be there.
  std::size_t kind = kindWrittenLater(platform, config);
  const bool chosenByTime = kind != 0;
  std::optional<FileHandle> file;
  do {
    opened.kind = &kDropFileKinds[kind++];
    const Text path = pathOf(config, *opened.kind);
    file = chosenByTime || kind == kDropFileKindCount ? platform.openForReading(path) : platform.openIfPresent(path);
  } while (!file);
  std::optional<DropRecord> record = opened.kind->read(platform, *file, opened);
  if (!record) {
    platform.writeConsoleLine(kDropFileRejectedMessage);
    return std::nullopt;
  }
  platform.closeFile(*file);
  record->path = pathOf(config, *opened.kind);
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
