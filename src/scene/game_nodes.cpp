/*
 * Builds the game's nodes and wires them together by pointer, in an order set by what each part
 * needs from earlier ones. The stage supplies walls and markers, the screens supply the table,
 * home and drag parts, and both feed the launcher and the ResDribo registry. The registry's node
 * is made early but filled late, once stage and screens exist. DriboActivity comes last, since it
 * is given the finished emitter, blocks and screens.
 */
#include "scene/game_nodes.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_material.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/balls/dribo_drag.h"
#include "game/balls/dribo_emitter.h"
#include "game/balls/shoot_line.h"
#include "game/field/dribo_blocks.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/dribo_home.h"
#include "game/flow/dribo_table.h"
#include "game/flow/res_dribo.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene/screens.h"
#include "scene/shell_scene.h"
#include "scene/sound_names.h"
#include "scene/stage.h"
#include "scene/templates/templates.h"
#include "ui/camera_adjust.h"

namespace dribo::scene {

namespace {

namespace L = layout;

// The orthographic size is half the view's height, so 6.4 around y 0.6 shows world y -5.8 to 7.0,
// which is the whole play column with the score bar at its top.
engine::Node* BuildCamera(engine::Scene& scene) {
  engine::Node* node = scene.CreateNode(kCameraNode);
  node->SetLocalPosition({0.0f, L::kCameraY, L::kCameraZ});
  auto* camera = node->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = L::kOrthographicSize;
  camera->backgroundColor = L::kBackground;
  camera->isMain = true;
  node->AddComponent<CameraAdjustO>();
  return node;
}

/// The guide: a row of dots straight down from the launch point (its unrotated direction), on a
/// node the launcher shows, turns and stretches while the player aims.
ShootLine* BuildGuide(engine::Node& launcher) {
  engine::Node* guide = launcher.CreateChild(kShootLineNode);
  guide->SetLocalPosition({L::kLaunchPoint.x, L::kLaunchPoint.y, 0.0f});
  engine::Node* dots = guide->CreateChild("Dots");
  for (int i = 0; i < L::kGuideDots; ++i) {
    engine::Node* dot = dots->CreateChild("Dot" + std::to_string(i));
    // Counting from i + 1 keeps the launch point itself free: the first dot lies 0.28 below it and
    // the ninth 2.52.
    dot->SetLocalPosition({0.0f, -L::kGuideDotSpacing * static_cast<float>(i + 1), 0.0f});
    auto* sprite = dot->AddComponent<engine::SpriteRenderer>(engine::sprites::kDot);
    sprite->size = {L::kGuideDotSize, L::kGuideDotSize};
    // Runs from 0 at the first dot to 1 at the last, so the alpha falls evenly from 1 to 0.25,
    // with 0.625 at the fifth of nine. The division needs kGuideDots to be at least 2.
    const float t = static_cast<float>(i) / static_cast<float>(L::kGuideDots - 1);
    sprite->color =
        L::kGuideColor.WithAlpha(L::kGuideColor.a * (1.0f - (1.0f - L::kGuideFadeTo) * t));
    sprite->sortingOrder = L::kOrderGuide;
  }
  auto* line = guide->AddComponent<ShootLine>();
  // The launcher gets the guide node itself as the line and the dots' parent separately, so the
  // whole row can be handled as one.
  line->line = guide;
  line->balls = dots;
  guide->SetActive(false);  // shown from the first accepted touch of an aim
  return line;
}

// Puts the source on a child node of its own, so each hit sound keeps its own clip and volume.
engine::AudioSource* HitSource(engine::Node& parent, const char* name, engine::AudioClip clip) {
  auto* source = parent.CreateChild(name)->AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->SetVolume(L::kHitVolume);
  return source;
}

// Fills the registry from the finished stage and screens, then from templates, materials and
// sounds made here. It must run after BuildStage and BuildScreens, whose nodes it stores, and
// before the ball is made, which takes its NoBounce material from the result.
ResDribo* BuildResources(engine::Engine& engine, engine::Node& node, const Stage& stage,
                         const Screens& screens) {
  engine::Scene& scene = engine.GetScene();
  engine::Audio& audio = engine.Get<engine::Audio>();
  auto* res = node.AddComponent<ResDribo>();
  res->blockRect = screens.blockRect->GetComponent<engine::RectTransform>();
  for (engine::Node* block : templates::MakeBlocks(scene)) res->blockPrefabs.emplace_back(block);
  // The plus pickup is at index 0 and the large one at index 1; code that picks by index depends
  // on this order.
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
  res->layGameOver = templates::MakeGameOverDialog(scene);
  res->laySetting = templates::MakeSettingDialog(scene);
  res->layFaq = templates::MakeFaqDialog(scene);
  res->layMenu = templates::MakeMenuDialog(scene);
  // The two hit sounds are stored as ready sources with a set volume; the four below are stored as
  // bare clips, so whoever plays them must supply the source.
  res->sTrigger = HitSource(node, "sTrigger", audio.LoadClip(kSoundHit.path));
  res->sTrigger2 = HitSource(node, "sTrigger2", audio.LoadClip(kSoundHitLarge.path));
  res->sBallUp = audio.LoadClip(kSoundLift.path);
  res->sLineShoot = audio.LoadClip(kSoundShot.path);
  res->sBlockWaring = audio.LoadClip(kSoundWarning.path);
  res->sGameOver = audio.LoadClip(kSoundGameOver.path);
  return res;
}

}  // namespace

GameNodes BuildGame(engine::Engine& engine, const Shell& shell) {
  engine::Scene& scene = engine.GetScene();
  GameNodes nodes;
  nodes.camera = BuildCamera(scene);

  // The registry first, so that every other part finds it from its creation on.
  nodes.resources = scene.CreateNode(kGameResourcesNode);

  // Built before the field and the launcher because both take markers from it: the game-over line,
  // the ball emit point and the top wall's centre piece.
  const Stage stage = BuildStage(scene);

  nodes.field = scene.CreateNode(kFieldNode);
  auto* blocks = nodes.field->AddComponent<DriboBlocks>();
  blocks->gameOverLine = stage.gameOverLine;

  nodes.activity = scene.CreateNode(kActivityNode, shell.activities);
  // The activity node is stretched before the screens are built inside it, as they are laid out
  // under this parent.
  Stretch(*nodes.activity);
  const Screens screens = BuildScreens(*nodes.activity);
  nodes.dialogs = screens.dialogs;
  nodes.table = screens.table;
  nodes.home = screens.home;
  nodes.drag = screens.drag;

  nodes.launcher = scene.CreateNode(kLauncherNode);
  auto* emitter = nodes.launcher->AddComponent<DriboEmitter>();
  emitter->line = BuildGuide(*nodes.launcher);
  // Found by name under the score bar, so the node BuildScreens makes there and kFlashNode must
  // keep the same name.
  emitter->flash = screens.table->FindChild(kFlashNode);
  emitter->ballEmit = stage.ballEmit;
  emitter->wallTopCenter = stage.wallTopCenter;
  nodes.balls = nodes.launcher->CreateChild(kBallsNode);
  emitter->balls = nodes.balls;

  ResDribo* res = BuildResources(engine, *nodes.resources, stage, screens);
  // The first ball starts with the material for resting in the cage, not the bouncing one, and is
  // placed at the launch point.
  engine::Node* ball = templates::MakeBall(*nodes.balls, res->NoBounce);
  ball->SetLocalPosition({L::kLaunchPoint.x, L::kLaunchPoint.y, 0.0f});

  auto* game = nodes.activity->AddComponent<DriboActivity>();
  game->DlgMgr = screens.dialogs;
  // These components were added by BuildScreens; here they are only looked up on its nodes and
  // linked to the activity.
  game->table = screens.table->GetComponent<DriboTable>();
  game->home = screens.home->GetComponent<DriboHome>();
  game->drag = screens.drag->GetComponent<DriboDrag>();
  game->emitter = emitter;
  game->blocks = blocks;
  return nodes;
}

}  // namespace dribo::scene
