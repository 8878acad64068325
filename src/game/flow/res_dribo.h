// ResDribo: the registry of the game's scene-set resources: the block area, block and pickup
// templates, lane markers, physics materials, burst effects, dialog templates and sounds.
#pragma once

#include <vector>

#include "core/mono_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_material.h"
#include "engine/ui/rect_transform.h"

namespace dribo {

/// Reached through Instance(): the last registry created; its handles resolve through its scene.
class ResDribo : public MonoSingleton<ResDribo, SingletonPolicy::kLastWins> {
 public:
  /// The block area on the screen canvas (100 pixels a cell).
  engine::Ref<engine::RectTransform> blockRect;
  /// Block templates (names contain the shape word); the field draws from the first three.
  std::vector<engine::Ref<engine::Node>> blockPrefabs;
  /// The two pickup templates, by pickup type.
  std::vector<engine::Ref<engine::Node>> propPrefabs;
  /// Return-lane markers; also the stage corners.
  engine::Ref<engine::Node> LeftBottom, LeftTop, RightBottom, RightTop;
  /// Markers of the lanes' ends; the game's logic does not read them.
  engine::Ref<engine::Node> LeftEnd, RightEnd;
  /// Materials of a flying ball and of a ball at rest.
  engine::SharedPhysicsMaterial Bounce;
  engine::SharedPhysicsMaterial NoBounce;
  /// Burst effects of the four block shapes.
  engine::Ref<engine::Node> fxCircle, fxPolygon, fxSquare, fxTriangle;
  /// Dialog templates.
  engine::Ref<engine::Node> layGameOver, laySetting, layFaq, layMenu;
  /// Hit sounds of a normal and of a large ball, one source each.
  engine::Ref<engine::AudioSource> sTrigger, sTrigger2;
  /// Sounds of a ball's lift, a shot, the near warning and the game over.
  engine::AudioClip sBallUp, sLineShoot, sBlockWaring, sGameOver;
};

}  // namespace dribo
