// InlineFunction<R(Args...)>: a move-only callable holder like std::function, with room for
// captures of up to kInlineFunctionBytes (six pointers) inside it, so that the usual callbacks of
// tweens and timers are stored without a heap allocation. Larger or throwing-move callables go to
// the heap. One thread at a time, as any value.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/assert.h"

namespace engine {

/// Bytes of capture an InlineFunction holds without allocating.
inline constexpr std::size_t kInlineFunctionBytes = 6 * sizeof(void*);

template <class Signature>
class InlineFunction;

namespace detail {
template <class T>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace detail

template <class R, class... Args>
class InlineFunction<R(Args...)> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  // The requires-clause keeps copies and moves of an InlineFunction off this constructor (a check
  // that knows only enable_if does not see it).
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
      // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
      InlineFunction(F&& callable) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                  detail::kIsStdFunction<D>) {
      if (!static_cast<bool>(callable)) return;  // an empty std::function or null pointer
    }
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(callable));
      ops_ = &kInlineOps<D>;
    } else {
      ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(callable)));
      ops_ = &kHeapOps<D>;
    }
  }

  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  friend bool operator==(const InlineFunction& f, std::nullptr_t) { return f.ops_ == nullptr; }

  /// Calls the held callable; it must not be empty.
  R operator()(Args... args) const {
    ENGINE_ASSERT(ops_ != nullptr);
    return ops_->call(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* storage, Args&&... args);
    void (*move)(void* from, void* to) noexcept;  // moves and destroys the source
    void (*destroy)(void* storage) noexcept;
  };

  template <class D>
  static constexpr bool kFitsInline =
      sizeof(D) <= kInlineFunctionBytes &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static constexpr Ops kInlineOps = {
      [](void* s, Args&&... args) -> R {
        return static_cast<R>((*static_cast<D*>(s))(std::forward<Args>(args)...));
      },
      [](void* from, void* to) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* s) noexcept { static_cast<D*>(s)->~D(); },
  };

  template <class D>
  static constexpr Ops kHeapOps = {
      [](void* s, Args&&... args) -> R {
        return static_cast<R>((**static_cast<D**>(s))(std::forward<Args>(args)...));
      },
      [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* s) noexcept { delete *static_cast<D**>(s); },
  };

  void TakeFrom(InlineFunction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.buffer_, buffer_);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  void Reset() noexcept {
    if (ops_ == nullptr) return;
    ops_->destroy(buffer_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[kInlineFunctionBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
