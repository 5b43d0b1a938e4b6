// Micro-benchmarks of the rules a run spends its own time in, so that a change that
// slows one shows up. They run on the in-memory platform: no disk, no clock.

#include <benchmark/benchmark.h>

#include "calendar/day_number.h"
#include "input/item_reader.h"
#include "platform/fake_platform.h"
#include "run/run_sequence.h"
#include "support/board_fixture.h"
#include "text/text.h"

namespace solvarin {
namespace {

using testing::typicalBoard;

void BM_readItem(benchmark::State& state) {
  FakePlatform platform;
  typicalBoard(platform);
  for (auto _ : state) {
    const FileHandle file = platform.openForReading("C:\\TRIBBS\\tribbs.sys");
    ItemReader reader(platform, file);
    for (int i = 0; i < 11; ++i) benchmark::DoNotOptimize(reader.readItem());
    platform.closeFile(file);
  }
}
BENCHMARK(BM_readItem);

void BM_numericValue(benchmark::State& state) {
  const char* const texts[] = {"07", "15", "1970", " 7", "&HFFFF", "1.5E-3", "12DEC", ""};
  for (auto _ : state) {
    for (const char* text : texts) benchmark::DoNotOptimize(numericValue(text));
  }
}
BENCHMARK(BM_numericValue);

void BM_numberText(benchmark::State& state) {
  const float values[] = {10762.0f, 0.0f, -12.0f, 0.1f, 3.0e20f};
  for (auto _ : state) {
    for (const float value : values) benchmark::DoNotOptimize(numberText(value));
  }
}
BENCHMARK(BM_numberText);

void BM_dayNumber(benchmark::State& state) {
  DateParts date{7, 15, 1970};
  for (auto _ : state) {
    benchmark::DoNotOptimize(date);
    benchmark::DoNotOptimize(dayNumber(date));
  }
}
BENCHMARK(BM_dayNumber);

void BM_RunSequence(benchmark::State& state) {
  FakePlatform platform;
  typicalBoard(platform);
  for (auto _ : state) {
    platform.consoleLines.clear();
    benchmark::DoNotOptimize(RunSequence(platform));
  }
}
BENCHMARK(BM_RunSequence);

}  // namespace
}  // namespace solvarin

BENCHMARK_MAIN();
