// Counts heap allocations made through the global operator new of this benchmark binary.
#pragma once

#include <cstdint>

namespace bench {

/// Allocations made since the program started.
std::uint64_t AllocationCount();

}  // namespace bench
