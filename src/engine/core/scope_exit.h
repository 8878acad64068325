// ScopeExit: runs a callable when the scope it was made in ends, whether by leaving it normally
// or by an exception, for undoing a temporary change on every way out.
//   auto* previous = std::exchange(current, &mine);
//   ScopeExit restore([&] { current = previous; });
#pragma once

#include <utility>

namespace engine {

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F onExit) : onExit_(std::move(onExit)) {}
  ~ScopeExit() { onExit_(); }

  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F onExit_;
};

}  // namespace engine
