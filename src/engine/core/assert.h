// Invariant checks: loud in debug builds (abort with the place and the condition), and in release
// builds the caller rejects the bad input softly after logging.
#pragma once

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition) ((void)0)
#else
#define ENGINE_ASSERT(condition) \
  ((condition) ? (void)0 : ::engine::detail::AssertFailed(#condition, __FILE__, __LINE__))
#endif
