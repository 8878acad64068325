/*
 * Writes label text and runs the score count as a tween that rewrites the label at each step.
 */
#include "ui/extend_ui.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/graphic.h"
#include "ui/actions.h"
#include "ui/extend_node.h"

namespace dribo {

void ExtendUI::SetText(engine::Text& ui, std::string text) {
  ui.SetText(std::move(text));
}

void ExtendUI::PlayAnimScore(engine::Text& lbl, std::int32_t start, std::int32_t last,
                             float duration) {
  // Must precede the new sequence, which carries the same label tag and would otherwise be
  // completed at once.
  ExtendNode::ClearActions(lbl, true);
  engine::Ref<engine::Text> label(&lbl);
  // Counting from 0 to 3, a value of 2.9 still shows 2; 3 appears only when the tween reaches it.
  engine::Tween count = lbl.GetEngine().Get<engine::TweenLibrary>().Value(
      static_cast<float>(start), static_cast<float>(last), duration,
      [label](float v) {
        // Floor, so a negative value goes towards minus infinity.
        label->SetText(fmt::format("{}", static_cast<long long>(std::floor(v))));
      },
      engine::Ref<engine::Object>(&lbl));
  Actions::sequence(lbl, count).SetIndependentOfTimeScale(true);
}

}  // namespace dribo
