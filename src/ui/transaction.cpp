#include "ui/transaction.h"

#include "engine/core/node.h"
#include "ui/actions.h"
#include "ui/extend_node.h"

namespace dribo {

namespace {
constexpr float kStartScale = 0.6f;
constexpr float kOvershootScale = 1.05f;
constexpr float kOvershootSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;
}  // namespace

Transaction::Transaction(engine::Component& target, TransactionMode mode)
    : _target(&target), _mode(mode) {}

void Transaction::PlayEnter(std::function<void()> onEnter) {
  engine::Component* target = _target.Get();
  if (target == nullptr || !target->GetNode().ActiveInHierarchy()) return;
  if (_mode != TransactionMode::DialogClassic) return;

  // Ends an earlier show's or dismiss's sequences at their end values, without their callbacks.
  // This comes before the start scale: completing a pop still running would otherwise jump the
  // scale back to 1 and the new pop would start from there.
  ExtendNode::ClearActions(*target, true);
  target->GetNode().SetLocalScale({kStartScale, kStartScale, kStartScale});
  engine::Tween pop = Actions::sequence(*target);
  pop.Append(Actions::scaleTo(*target, kOvershootScale, kOvershootSeconds))
      .Append(Actions::scaleTo(*target, 1.0f, kSettleSeconds))
      .AppendCallback([onEnter = std::move(onEnter)] {
        if (onEnter) onEnter();
      })
      .SetIndependentOfTimeScale(true);
}

}  // namespace dribo
