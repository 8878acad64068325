// Platform helpers on the game's hot paths, each beside a standard-library or fmt baseline:
// BM_FormatN1Label   one block label (v / 1000 as a float, N1) vs BM_FmtFixedLabel ("{:.1f}");
// BM_RandomRangeInt  one integer draw in [-180, 180) vs BM_Mt19937RangeInt (std::mt19937 with
//                    std::uniform_int_distribution);
// BM_RandomRangeFloat one float draw in [3, 5].
// The draws are timed kBatch at a time (see bench_frame.h); items_per_second counts draws.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <random>
#include <string>

#include "bench_frame.h"
#include "engine/platform/number_format.h"
#include "engine/platform/random.h"

namespace {

void BM_FormatN1Label(benchmark::State& state) {
  const engine::NumberConventions conventions = engine::NumberConventions::Invariant();
  int v = 1000;
  for (auto _ : state) {
    std::string text = engine::FormatN1(static_cast<float>(v) / 1000.0f, conventions);
    benchmark::DoNotOptimize(text);
    v = v >= 999'999 ? 1000 : v + 7;
  }
}
BENCHMARK(BM_FormatN1Label);

void BM_FmtFixedLabel(benchmark::State& state) {
  int v = 1000;
  for (auto _ : state) {
    std::string text = fmt::format("{:.1f}", static_cast<float>(v) / 1000.0f);
    benchmark::DoNotOptimize(text);
    v = v >= 999'999 ? 1000 : v + 7;
  }
}
BENCHMARK(BM_FmtFixedLabel);

void BM_RandomRangeInt(benchmark::State& state) {
  engine::Random random(42);
  for (auto _ : state) {
    for (int i = 0; i < bench::kBatch; ++i) benchmark::DoNotOptimize(random.Range(-180, 180));
  }
  bench::ReportBatches(state);
}
BENCHMARK(BM_RandomRangeInt);

void BM_Mt19937RangeInt(benchmark::State& state) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> range(-180, 179);
  for (auto _ : state) {
    for (int i = 0; i < bench::kBatch; ++i) benchmark::DoNotOptimize(range(random));
  }
  bench::ReportBatches(state);
}
BENCHMARK(BM_Mt19937RangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
  engine::Random random(42);
  for (auto _ : state) {
    for (int i = 0; i < bench::kBatch; ++i) benchmark::DoNotOptimize(random.Range(3.0f, 5.0f));
  }
  bench::ReportBatches(state);
}
BENCHMARK(BM_RandomRangeFloat);

}  // namespace
