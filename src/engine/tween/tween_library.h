// TweenLibrary: tweens and sequences over node transforms, graphic and group alphas and plain
// values, with integer keys, stop by key (with or without completion), game or real time, endless
// loops and reserved capacity. Tweens live in pools inside the library; the handles it returns are
// weak (see Tween). Made with engine.Get<TweenLibrary>(), which attaches it to the frame loop
// (systems.h). Needs the engine core (nodes, weak handles); fades reach their targets through
// AlphaTarget.
//
// Contract:
// - A tween or sequence starts by itself on the next Update after it is built, advancing by that
//   update's time, and is discarded when it completes.
// - A property tween takes its start value from the property when it begins to run; inside a
//   sequence, when playback reaches it.
// - Game time by default (time scale 0 freezes it); real time when the outermost sequence (or the
//   top-level tween) is marked independent of the time scale.
// - A tween whose target (or guard) has been destroyed stops without touching it.
// - Moves do not snap to whole units. Default curve: Ease::kOutQuad.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/extension.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/systems.h"
#include "engine/tween/alpha_target.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;
class Node;

class TweenLibrary final : public EngineExtension, public TweenSystem {
 public:
  /// Attaches itself to `engine`'s frame loop for the engine's life.
  explicit TweenLibrary(Engine& engine);
  ~TweenLibrary() override;
  TweenLibrary(const TweenLibrary&) = delete;
  TweenLibrary& operator=(const TweenLibrary&) = delete;

  /// Reserves room for `tweens` tweens and `sequences` sequences so that building and running up
  /// to that many allocates nothing. More can still be made; the pools then grow.
  void SetCapacity(int tweens, int sequences);
  int TweenCapacity() const;
  int SequenceCapacity() const;

  /// An empty sequence.
  Tween Sequence();
  /// Moves the node's local position (or world position, with `local` false) to `target` over
  /// `duration` seconds.
  Tween Move(const Ref<Node>& node, Vec3 target, float duration, bool local = true);
  /// Scales the node's local scale to `target` over `duration` seconds.
  Tween Scale(const Ref<Node>& node, Vec3 target, float duration);
  /// Fades the target's opacity (a graphic's colour alpha, red, green and blue staying; a group
  /// alpha) to `alpha` over `duration` seconds.
  template <class T>
  Tween Fade(const Ref<T>& target, float alpha, float duration) {
    static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<AlphaTarget, T>,
                  "a fade needs an object with an opacity");
    T* object = target.Get();
    return FadeAlpha(Ref<Object>(object), object, alpha, duration);
  }
  /// Hands every new value from `from` to `to` over `duration` seconds to `setter`. With a
  /// `guard`, the tween stops untouched once the guard is destroyed.
  Tween Value(float from, float to, float duration, std::function<void(float)> setter,
              const Ref<Object>& guard = {});

  /// Makes the tween stop untouched once `guard` is destroyed (for tweens of a component's state).
  void SetGuard(Tween tween, const Ref<Object>& guard);

  /// Stops every top-level tween and sequence whose key is `key` (nested ones are reached only
  /// through their sequence). With `complete`, each finite one first reaches its end state:
  /// every property it animates takes its final value, appended callbacks do not run; endless
  /// ones are just stopped. Returns how many were stopped.
  int StopByKey(int key, bool complete);

  /// Advances every playing tween: by `gameSeconds`, or `realSeconds` for real-time ones.
  void Update(float gameSeconds, float realSeconds) override;

  /// Top-level tweens and sequences alive (nested ones not counted).
  int ActiveCount() const;
  /// Every tween alive, nested ones and sequences included.
  int TotalCount() const;

 private:
  friend class Tween;
  struct Impl;
  /// The fade behind Fade: `object` keeps the tween alive, `alpha` is the same object's opacity.
  Tween FadeAlpha(const Ref<Object>& object, AlphaTarget* alpha, float value, float duration);
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
