// Helpers shared by the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "alloc_counter.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

/// Reports allocations per iteration as the counter `allocs_per_frame`.
inline void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  const auto made = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

}  // namespace bench
