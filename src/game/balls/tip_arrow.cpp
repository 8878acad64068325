#include "game/balls/tip_arrow.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "ui/actions.h"
#include "ui/extend_node.h"

namespace dribo {

void TipArrow::Start() {
  ExtendNode::ClearActions(*this, true);
  if (ico.size() < 3) {
    GetEngine().GetLog().Warning("TipArrow: {} frames, needs 3", ico.size());
    return;
  }
  // Every half second of real time, each arrow shows the frame of its distance to the step.
  Actions::sequence(*this)
      .SetIndependentOfTimeScale(true)
      .AppendInterval(0.5f)
      .AppendCallback([this]() {
        for (size_t i = 0; i < img.size(); ++i) {
          const int frame = std::abs(static_cast<int>(i) - seq) % 3;
          if (engine::Image* arrow = img[i].Get())
            arrow->SetSprite(ico[static_cast<size_t>(frame)]);
        }
        ++seq;
      })
      .SetLoops(engine::kLoopForever);
}

}  // namespace dribo
