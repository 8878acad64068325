// Helpers shared by the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "alloc_counter.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

/// Operations per iteration for benchmarks of a single short operation: Debian's Google Benchmark
/// library is a debug build whose own cost per iteration is tens of nanoseconds, so those
/// benchmarks time a batch and report items_per_second per operation.
inline constexpr int kBatch = 64;

/// Reports `state`'s iterations times kBatch as the items processed.
inline void ReportBatches(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kBatch);
}

/// Reports allocations per iteration as the counter `allocs_per_frame`.
inline void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  const auto made = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

}  // namespace bench
