// The block field's revive clearing and the warning shake of blocks near the line.
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_library.h"
#include "game/field/dribo_blocks.h"
#include "game/field/items.h"
#include "ui/actions.h"

namespace dribo {

namespace {

/// One pass of the shake: world offsets from the resting place, 0.02 s each, ending at rest.
constexpr std::array<engine::Vec2, 10> kShakeOffsets{{{0.05f, 0.07f},
                                                      {-0.06f, 0.07f},
                                                      {-0.13f, 0.03f},
                                                      {0.03f, -0.06f},
                                                      {-0.05f, 0.05f},
                                                      {0.02f, -0.08f},
                                                      {-0.08f, -0.10f},
                                                      {0.05f, 0.07f},
                                                      {0.03f, 0.10f},
                                                      {0.0f, 0.0f}}};
constexpr float kShakeStepSeconds = 0.02f;

}  // namespace

void DriboBlocks::OnReviveOk() {
  const engine::Node* line = gameOverLine.Get();
  if (line == nullptr) {
    GetEngine().GetLog().Error("DriboBlocks: no game-over line");
    return;
  }
  const float Y = line->Position().y;
  const float lowerEdge = Y + (blockSize.y / -kLayoutPixelsPerWorldUnit) * 3.0f - 0.05f;

  // Sort first, remove afterwards: nothing leaves the field during the pass.
  std::vector<engine::Ref<ItemBlock>> blocks;
  std::vector<engine::Ref<ItemBallProps>> props;
  std::vector<engine::Ref<engine::Node>> others;
  engine::Node& field = GetNode();
  for (int i = 0; i < field.ChildCount(); ++i) {
    engine::Node* child = field.Child(i);
    if (child->IsDestroyRequested() || child->Position().y < lowerEdge) continue;
    if (auto* block = child->GetComponent<ItemBlock>()) {
      blocks.emplace_back(block);
    } else if (auto* prop = child->GetComponent<ItemBallProps>()) {
      props.emplace_back(prop);
    } else {
      others.emplace_back(child);
    }
  }
  for (const auto& block : blocks) {
    if (block) ItemBlock::ItemBlast(*block);
  }
  for (const auto& prop : props) {
    if (prop) prop->OnUsed();
  }
  for (const auto& node : others) {
    if (node) GetScene().Destroy(*node);
  }
}

void DriboBlocks::ShakeEffect(engine::Node& node, float duration) {
  engine::TweenLibrary& tweens = GetEngine().Get<engine::TweenLibrary>();
  const engine::Vec3 rest = node.Position();
  const engine::Ref<engine::Node> target(&node);

  // The endless jitter, on game time, tagged with the node so that clearing its actions stops it.
  engine::Tween jitter = tweens.Sequence();
  jitter.SetKey(node.Key());
  tweens.SetGuard(jitter, target);
  for (const engine::Vec2 offset : kShakeOffsets) {
    const engine::Vec3 to{rest.x + offset.x, rest.y + offset.y, rest.z};
    jitter.Append(tweens.Move(target, to, kShakeStepSeconds, false));
  }
  jitter.SetLoops(engine::kLoopForever);

  // Its end, on real time, so that it comes also while the game is frozen or sped up.
  Actions::sequence(*this).SetIndependentOfTimeScale(true).AppendInterval(duration).AppendCallback(
      [target, rest]() {
        engine::Node* shaken = target.Get();
        if (shaken == nullptr) return;  // burst meanwhile
        shaken->GetScene().GetEngine().Get<engine::TweenLibrary>().StopByKey(shaken->Key(), true);
        shaken->SetPosition(rest);
      });
}

}  // namespace dribo
