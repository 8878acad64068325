/*
 * Start looks up the collider and the rectangle once, and Update then calls Fit every frame to
 * compare their sizes. If either is missing, Start logs an error and Fit returns early from then
 * on.
 */
#include "ui/auto_box_collision_size.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/rect_transform.h"

namespace dribo {

void AutoBoxCollisionSize::Start() {
  b2d = GetNode().GetComponent<engine::BoxCollider2D>();
  rect = GetNode().GetComponent<engine::RectTransform>();
  ENGINE_ASSERT(b2d && rect);
  if (!b2d || !rect) {
    GetEngine().GetLog().Error("AutoBoxCollisionSize on '{}' needs a box collider and a rectangle",
                               GetNode().Name());
    return;
  }
  Fit();
}

void AutoBoxCollisionSize::Update() {
  Fit();
}

void AutoBoxCollisionSize::Fit() {
  engine::BoxCollider2D* box = b2d.Get();
  engine::RectTransform* layout = rect.Get();
  if (box == nullptr || layout == nullptr) return;
  const engine::Vec2 size = layout->Size();
  const engine::Vec2 current = box->Size();
  // SetSize is called just when width or height differs, so an unchanged layout does not touch the
  // collider.
  if (current.x != size.x || current.y != size.y) box->SetSize(size);
}

}  // namespace dribo
