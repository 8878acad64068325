// Transaction: a dialog's enter animation. The target's node pops from 0.6 to 1.05 in 0.15 s and
// settles at 1 by 0.25 s, on real time, tagged with the target's key.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace dribo {

enum class TransactionMode : std::int32_t { DialogClassic = 0 };

class Transaction {
 public:
  Transaction(engine::Component& target, TransactionMode mode);

  /// Plays the enter animation and calls `onEnter` when it ends. Does nothing (and never calls
  /// `onEnter`) when the target is gone or inactive, or for a mode without an animation.
  void PlayEnter(std::function<void()> onEnter = {});

 private:
  engine::Ref<engine::Component> _target;
  TransactionMode _mode;
};

}  // namespace dribo
