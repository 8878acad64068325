/*
 * Fills one ResDribo component with what the game later looks up. Templates are made in the scene,
 * markers are copied from the stage, and sounds are loaded through the engine's audio service. The
 * component is attached first and its fields are set afterwards, so nothing may read them before
 * the function returns.
 */
#include "scene/resources.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_material.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/res_dribo.h"
#include "scene/layout.h"
#include "scene/sound_names.h"
#include "scene/stage.h"
#include "scene/templates/templates.h"

namespace dribo::scene {

namespace {

namespace L = layout;

// Gives each hit sound a child node with its own source, so clip and volume are set apart from the
// other's. The clip is taken by value and moved in.
engine::AudioSource* HitSource(engine::Node& parent, const char* name, engine::AudioClip clip) {
  auto* source = parent.CreateChild(name)->AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->SetVolume(L::kHitVolume);
  return source;
}

}  // namespace

ResDribo* BuildResources(engine::Engine& engine, engine::Node& node, const Stage& stage,
                         engine::RectTransform& blockRect) {
  engine::Scene& scene = engine.GetScene();
  engine::Audio& audio = engine.Get<engine::Audio>();
  auto* res = node.AddComponent<ResDribo>();
  // Only the address is kept, so the block area must outlive the registry's use of it.
  res->blockRect = &blockRect;
  // Prefabs keep the order MakeBlocks returns, so an index into blockPrefabs follows that order.
  for (engine::Node* block : templates::MakeBlocks(scene)) {
    scene.KeepIdleCopies(*block, L::kBlocksKeptIdle);
    res->blockPrefabs.emplace_back(block);
  }
  // Order matters to index users: 0 is the plus pickup, 1 the large one.
  res->propPrefabs = {templates::MakePlusPickup(scene), templates::MakeLargePickup(scene)};
  res->LeftBottom = stage.leftBottom;
  res->LeftTop = stage.leftTop;
  res->RightBottom = stage.rightBottom;
  res->RightTop = stage.rightTop;
  res->LeftEnd = stage.leftEnd;
  res->RightEnd = stage.rightEnd;
  res->Bounce = engine::MakePhysicsMaterial("Bounce", L::kBounceBounciness, L::kBounceFriction);
  res->NoBounce =
      engine::MakePhysicsMaterial("NoBounce", L::kNoBounceBounciness, L::kNoBounceFriction);
  const templates::Bursts bursts = templates::MakeBursts(scene);
  res->fxCircle = bursts.circle;
  res->fxPolygon = bursts.polygon;
  res->fxSquare = bursts.square;
  res->fxTriangle = bursts.triangle;
  // The circle burst is left out of this list, so no idle count is set for it here.
  for (const engine::Node* burst : {bursts.polygon, bursts.square, bursts.triangle}) {
    scene.KeepIdleCopies(*burst, L::kBurstsKeptIdle);
  }
  res->layGameOver = templates::MakeGameOverDialog(scene);
  res->laySetting = templates::MakeSettingDialog(scene);
  res->layFaq = templates::MakeFaqDialog(scene);
  res->layMenu = templates::MakeMenuDialog(scene);
  res->layRank = templates::MakeRankDialog(scene);
  // The two hit sounds get ready-made sources; the four below are stored as bare clips, so whoever
  // plays them must supply a source.
  res->sTrigger = HitSource(node, "sTrigger", audio.LoadClip(kSoundHit.path));
  res->sTrigger2 = HitSource(node, "sTrigger2", audio.LoadClip(kSoundHitLarge.path));
  res->sBallUp = audio.LoadClip(kSoundLift.path);
  res->sLineShoot = audio.LoadClip(kSoundShot.path);
  res->sBlockWaring = audio.LoadClip(kSoundWarning.path);
  res->sGameOver = audio.LoadClip(kSoundGameOver.path);
  return res;
}

}  // namespace dribo::scene
