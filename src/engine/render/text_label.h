// TextLabel: text drawn in the world at its node, turned and scaled with it. `fontSize` is the
// em size in world units; `alignment` says where the text sits against the node's position.
// Needs: the RenderWorld extension (joined when created).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class TextLabel : public Renderer {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string text) : text_(std::move(text)) {}

  float fontSize = 0.5f;
  Color color;
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  bool bold = false;

  /// UTF-8 text; '\n' starts a new line.
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void Submit(WorldDrawer& drawer) override;

 private:
  std::string text_;
};

}  // namespace engine
