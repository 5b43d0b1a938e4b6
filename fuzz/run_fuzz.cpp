// The whole run on the in-memory platform, from arbitrary configuration and drop-file
// bytes and an arbitrary date. The input is: four bytes of date, two bytes (little
// endian) giving the configuration's length, the configuration, then the drop file,
// which is tried both as TRIBBS.SYS and as DOOR.SYS.
//
// What must always hold: the run ends in one of the outcomes the console table
// allows; its exit status is 0 exactly when the display file was written; a written
// display file has its seven CR LF lines with the caller's name and a count of days;
// and when the birth date is a real date, the count is the one an independent
// calendar gives.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "input/config.h"
#include "input/drop_file.h"
#include "platform/fake_platform.h"
#include "platform/paths.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"
#include "text/text.h"

namespace {

namespace chrono = std::chrono;

// A broken property names its line before the crash, so that the log says which.
void checkOnLine(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "run_fuzz: the check on line %d failed\n", line);
  std::abort();
}
#define CHECK(...) checkOnLine((__VA_ARGS__), __LINE__)

solvarin::CalendarDate dateFrom(const std::uint8_t* data) {
  const int year = 1 + (data[0] | (data[1] << 8)) % 9999;
  const int month = 1 + data[2] % 12;
  const chrono::year_month_day_last last{chrono::year{year} / chrono::month{unsigned(month)} / chrono::last};
  const int days = static_cast<int>(static_cast<unsigned>(last.day()));
  return solvarin::CalendarDate{year, month, 1 + data[3] % days};
}

int digit(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

// The count of days by std::chrono, for a birth date of the form MM/DD/YY or
// MM/DD/YYYY that names a real date; nothing for any other text.
std::optional<long> calendarCount(const std::string& b, solvarin::CalendarDate today) {
  if (b.size() != 8 && b.size() != 10) return std::nullopt;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if ((i == 2 || i == 5) ? b[i] != '/' : digit(b[i]) < 0) return std::nullopt;
  }
  const unsigned month = unsigned(digit(b[0]) * 10 + digit(b[1]));
  const unsigned day = unsigned(digit(b[3]) * 10 + digit(b[4]));
  const chrono::year_month_day now{chrono::year{today.year}, chrono::month{unsigned(today.month)},
                                   chrono::day{unsigned(today.day)}};
  chrono::year_month_day birth{};
  if (b.size() == 10) {
    const int year = digit(b[6]) * 1000 + digit(b[7]) * 100 + digit(b[8]) * 10 + digit(b[9]);
    birth = chrono::year{year} / chrono::month{month} / chrono::day{day};
  } else {
    // The latest year ending in those two digits, up to this one; the one a century
    // before when that puts the birthday after today.
    const int yy = digit(b[6]) * 10 + digit(b[7]);
    int year = today.year;
    while ((year % 100 + 100) % 100 != yy) --year;
    birth = chrono::year{year} / chrono::month{month} / chrono::day{day};
    if (birth.ok() && chrono::sys_days{birth} > chrono::sys_days{now}) {
      birth = chrono::year{year - 100} / chrono::month{month} / chrono::day{day};
    }
  }
  if (!birth.ok()) return std::nullopt;
  const long days = (chrono::sys_days{now} - chrono::sys_days{birth}).count();
  return days < 0 ? -days : days;
}

// One whole run with the drop-file bytes stored under `dropName` in the drop folder.
void checkRun(solvarin::CalendarDate today, const std::string& config, const std::string& drop, const char* dropName) {
  // The files where the configuration says they are, when it can be read at all.
  solvarin::FakePlatform platform;
  platform.date = today;
  platform.addFile("solvarin.cfg", config);
  std::optional<solvarin::RunConfig> where;
  std::optional<solvarin::DropRecord> record;
  static_cast<void>(solvarin::trapped([&] {
    solvarin::FakePlatform scratch = platform;
    where = solvarin::readConfig(scratch);
    platform.addFile(where->dropDir + dropName, drop);
    platform.addDirectory(where->outputDir);
    scratch.addFile(where->dropDir + dropName, drop);
    record = solvarin::readDropFile(scratch, *where);
  }));

  const int status = solvarin::RunSequence(platform);
  const std::vector<std::string>& console = platform.consoleLines;
  const std::string notFound(solvarin::kFileNotFoundMessage);
  const std::string unexpected(solvarin::kUnexpectedErrorMessage);
  const std::string rejected(solvarin::kDropFileRejectedMessage);
  using Lines = std::vector<std::string>;
  CHECK(console == Lines{""} || console == Lines{"", notFound} || console == Lines{rejected} ||
        console == Lines{"", unexpected} || console == Lines{"", "", unexpected});
  CHECK((status == solvarin::kSucceeded) == (console == Lines{""}));
  CHECK(platform.openCount() == 0 && platform.mostOpenAtOnce <= 1);
  if (status != solvarin::kSucceeded) return;

  CHECK(where && record);
  const std::string path = where->outputDir + "solvarin.bbs";
  const solvarin::Device device = solvarin::deviceNamed(path);
  if (device == solvarin::Device::nullDevice) return;
  const std::string written =
      device == solvarin::Device::screen ? platform.screenOutput : platform.fileContents(path).value_or("");
  // The seven lines around the name and the count. (A quoted name may hold line
  // ends of its own: the item rules allow it, and the name is written as it stands.)
  const std::string marker = "\x01";
  const std::string shape =
      solvarin::testing::greetingText(solvarin::testing::congratulation(record->callerName, marker));
  const std::size_t split = shape.rfind(marker);  // the name may hold one too
  const std::string start = shape.substr(0, split);
  const std::string end = shape.substr(split + marker.size());
  CHECK(written.size() > start.size() + end.size() && written.compare(0, start.size(), start) == 0 &&
        written.compare(written.size() - end.size(), end.size(), end) == 0);
  const std::string count = written.substr(start.size(), written.size() - start.size() - end.size());
  // The text of a number of days, never negative. (A malformed day such as ".5"
  // gives half days, which are written as they are.)
  const float days = solvarin::numericValue(count);
  CHECK(days >= 0.0f && count == solvarin::numberText(days));
  if (const std::optional<long> expected = calendarCount(record->birthDateText, today)) {
    CHECK(count == " " + std::to_string(*expected) + " ");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const solvarin::CalendarDate today = dateFrom(data);
  const std::size_t configSize = std::min<std::size_t>(static_cast<std::size_t>(data[4] | (data[5] << 8)), size - 6);
  const std::string config(reinterpret_cast<const char*>(data) + 6, configSize);
  const std::string drop(reinterpret_cast<const char*>(data) + 6 + configSize, size - 6 - configSize);
  checkRun(today, config, drop, "tribbs.sys");
  checkRun(today, config, drop, "DOOR.SYS");
  return 0;
}
