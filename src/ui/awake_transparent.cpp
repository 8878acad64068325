/*
 * Zeroes the image's colour and alpha once in Awake; without an image nothing happens.
 */
#include "ui/awake_transparent.h"

#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace dribo {

void AwakeTransparent::Awake() {
  if (auto* image = GetNode().GetComponent<engine::Image>()) {
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  }
}

}  // namespace dribo
