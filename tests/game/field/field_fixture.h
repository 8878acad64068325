// A small playfield on the game's real shell, for the field and ball tests: a main camera of 100
// pixels per world unit centred on the origin, the resource registry with block, pickup and burst
// templates, materials, lane markers and sounds, a block field of 7 x 9 cells centred on the
// origin with the game-over line on its top edge, walls of the ball layers, a launcher with one
// ball, the score display, the home screen and the drag area over the whole screen.
// The lanes run up outside the side walls to the cage: two slopes above the top wall that meet at
// the centre piece (the mount point); the launch point is below the top wall.
// The game controller starts inactive, so its delayed start does not run: tests call the parts
// themselves (Wire hands them the controller), or StartController lets the real start-up run.
// Frames run at 0.02 s, one physics step each.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_mgr.h"
#include "core/event_mgr.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/entropy.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/balls/dribo_dot.h"
#include "game/balls/dribo_drag.h"
#include "game/balls/dribo_emitter.h"
#include "game/balls/shoot_line.h"
#include "game/field/dribo_blocks.h"
#include "game/field/items.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/dribo_home.h"
#include "game/flow/dribo_table.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"
#include "scene/shell_scene.h"
#include "scene/sound_names.h"
#include "support/shell_fixture.h"
#include "ui/ui_button.h"

namespace dribo::testing {

inline constexpr float kFieldFrame = 0.02f;

class FieldFixture : public ShellFixture {
 protected:
  /// The block area in layout pixels (7 x 9 cells unless a test asks for another).
  explicit FieldFixture(engine::Vec2 blockArea = {700.0f, 900.0f}) {
    DriboDot::isPosInited = false;
    DriboActivity::lastEliminate = DriboActivity::EliminateAdvTime;
    PlayData::Instance() = PlayData{};
    engine.Get<engine::EntropySource>().UseSeed(7);
    engine::Scene& scene = engine.GetScene();

    auto* camera = scene.CreateNode("MainCamera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->isMain = true;

    BuildRegistry(scene, blockArea);
    BuildWalls(scene);

    engine::Node* line = scene.CreateNode("GameOverLine");
    line->SetPosition({0.0f, 4.5f, 0.0f});
    engine::Node* fieldNode = scene.CreateNode("Blocks");
    field = fieldNode->AddComponent<DriboBlocks>();
    field->gameOverLine = line;

    BuildController(scene);
    BuildLauncher(scene);
    engine.Frame(kFieldFrame);  // the creation steps
  }

  /// Hands the controller to the field, the launcher and the drag area, as the delayed start does.
  void Wire() {
    field->OnCreate(*game);
    emitter->OnCreate(*game);
    drag->OnCreate(*game);
  }

  /// Lets the controller start up: 0.1 s later it wires the playfield and starts a game on the
  /// home screen, with the clock stopped.
  void StartController() {
    game->GetNode().SetActive(true);
    Frames(8);
  }

  /// Screen pixels of a world point (100 pixels a unit, the origin at the screen's centre).
  static engine::Vec2 ScreenOf(engine::Vec2 world) {
    return {360.0f + world.x * 100.0f, 640.0f + world.y * 100.0f};
  }

  /// Pointer input as a finger gives it, one frame each.
  void Press(engine::Vec2 world) { Pointer(engine::PointerPhase::kPress, world); }
  void DragTo(engine::Vec2 world) { Pointer(engine::PointerPhase::kDrag, world); }
  void Release(engine::Vec2 world) { Pointer(engine::PointerPhase::kRelease, world); }
  void Pointer(engine::PointerPhase phase, engine::Vec2 world) {
    engine.Get<engine::Input>().PushPointer({phase, ScreenOf(world), 0});
    engine.Frame(kFieldFrame);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFieldFrame);
  }

  /// Runs frames until `done` holds, at most `limit`; true when it came.
  template <class F>
  bool FramesUntil(F&& done, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Frame(kFieldFrame);
    }
    return done();
  }

  /// A block (of a drawn template) at world (x, y) under the field, with `hp` hit points.
  ItemBlock& BlockAt(float x, float y, int hp) {
    ItemBlock* block = field->NewBlock({x * 100.0f, y * 100.0f});
    block->GetNode().SetPosition({x, y, 0.0f});  // exactly there
    block->SetHP(hp);
    PlayData::Instance().blocks.emplace_back(block);
    return *block;
  }

  /// A pickup of `type` (0: +1 ball, 1: large ball) at world (x, y) under the field.
  ItemBallProps& PickupAt(float x, float y, int type) {
    ItemBallProps* prop = field->NewProps({x * 100.0f, y * 100.0f}, type);
    prop->GetNode().SetPosition({x, y, 0.0f});
    PlayData::Instance().props.emplace_back(prop);
    return *prop;
  }

  std::vector<engine::Node*> FieldChildren() const {
    std::vector<engine::Node*> out;
    engine::Node& node = field->GetNode();
    for (int i = 0; i < node.ChildCount(); ++i) {
      if (!node.Child(i)->IsDestroyRequested()) out.push_back(node.Child(i));
    }
    return out;
  }

  /// Live copies of a burst effect template in the scene's roots.
  int Bursts(const std::string& name) const {
    int n = 0;
    engine::Scene& scene = const_cast<engine::Engine&>(engine).GetScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
      const engine::Node* root = scene.Root(i);
      n += root->Name() == name && !root->IsDestroyRequested() ? 1 : 0;
    }
    return n;
  }

  /// The first ball, in the launcher's container.
  DriboDot& FirstBall() const { return *emitter->balls->Child(0)->GetComponent<DriboDot>(); }
  static engine::Rigidbody2D& Body(DriboDot& dot) {
    return *dot.GetNode().GetComponent<engine::Rigidbody2D>();
  }

  /// True while a pool source of the sound manager plays the clip named `name`.
  static bool SoundPlaying(const std::string& name) {
    for (const auto& ref : SoundMgr::sPlayer2D()) {
      const engine::AudioSource* source = ref.Get();
      if (source != nullptr && source->IsPlaying() && source->Clip().Name() == name) return true;
    }
    return false;
  }

  ResDribo* res = nullptr;
  DriboBlocks* field = nullptr;
  DriboActivity* game = nullptr;
  DriboTable* table = nullptr;
  DriboEmitter* emitter = nullptr;
  DriboHome* home = nullptr;
  DriboDrag* drag = nullptr;
  ShootLine* aim = nullptr;
  engine::Node* topCenter = nullptr;

 private:
  static engine::Node* Marker(engine::Scene& scene, const char* name, float x, float y) {
    engine::Node* node = scene.CreateNode(name);
    node->SetPosition({x, y, 0.0f});
    return node;
  }

  engine::Node* BlockTemplate(engine::Scene& scene, const char* name, const char* sprite) {
    engine::Node* block = scene.CreateTemplate(name);
    block->SetLayer(DriboLayer::Block());
    block->AddComponent<engine::SpriteRenderer>(sprite)->size = {0.9f, 0.9f};
    block->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.9f, 0.9f});
    block->CreateChild("lblLife")->AddComponent<engine::TextLabel>();
    block->AddComponent<ItemBlock>();
    return block;
  }

  template <class Pickup>
  engine::Node* PickupTemplate(engine::Scene& scene, const char* name) {
    engine::Node* pickup = scene.CreateTemplate(name);
    pickup->AddComponent<engine::SpriteRenderer>("circle")->size = {0.4f, 0.4f};
    pickup->AddComponent<engine::CircleCollider2D>(0.2f)->SetTrigger(true);
    pickup->AddComponent<Pickup>();
    return pickup;
  }

  void BuildRegistry(engine::Scene& scene, engine::Vec2 blockArea) {
    engine::Node* node = scene.CreateNode("ResDribo");
    res = node->AddComponent<ResDribo>();
    engine::Node* area = scene.CreateNode("BlockRect", shell.canvas);
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->sizeDelta = blockArea;
    res->blockRect = rect;
    res->blockPrefabs = {BlockTemplate(scene, "ItemBlockCircle", "circle"),
                         BlockTemplate(scene, "ItemBlockSquare", "square"),
                         BlockTemplate(scene, "ItemBlockTriangle", "triangle"),
                         BlockTemplate(scene, "ItemBlockPolygon", "hexagon")};
    res->propPrefabs = {PickupTemplate<ItemBallPlus>(scene, "ItemBallPlus"),
                        PickupTemplate<ItemBallLarge>(scene, "ItemBallLarge")};
    res->fxCircle = scene.CreateTemplate("fxCircle");
    res->fxPolygon = scene.CreateTemplate("fxPolygon");
    res->fxSquare = scene.CreateTemplate("fxSquare");
    res->fxTriangle = scene.CreateTemplate("fxTriangle");
    res->LeftBottom = Marker(scene, "LeftBottom", -3.9f, -5.2f);
    res->LeftTop = Marker(scene, "LeftTop", -3.9f, 6.9f);
    res->RightBottom = Marker(scene, "RightBottom", 3.9f, -5.2f);
    res->RightTop = Marker(scene, "RightTop", 3.9f, 6.9f);
    res->Bounce = engine::MakePhysicsMaterial("Bounce", 0.85f, 0.0f);
    res->NoBounce = engine::MakePhysicsMaterial("NoBounce", 0.0f, 0.4f);
    engine::Audio& audio = engine.Get<engine::Audio>();
    res->sTrigger = node->AddComponent<engine::AudioSource>();
    res->sTrigger->SetClip(audio.LoadClip(scene::kSoundHit.path));
    res->sTrigger2 = node->AddComponent<engine::AudioSource>();
    res->sTrigger2->SetClip(audio.LoadClip(scene::kSoundHitLarge.path));
    res->sBallUp = audio.LoadClip(scene::kSoundLift.path);
    res->sLineShoot = audio.LoadClip(scene::kSoundShot.path);
    res->sBlockWaring = audio.LoadClip(scene::kSoundWarning.path);
    res->sGameOver = audio.LoadClip(scene::kSoundGameOver.path);
  }

  static engine::Node* Wall(engine::Scene& scene, const char* name, engine::Vec2 at,
                            engine::Vec2 size, float degrees = 0.0f) {
    engine::Node* wall = scene.CreateNode(name);
    wall->SetLayer(DriboLayer::Wall());
    wall->SetPosition({at.x, at.y, 0.0f});
    wall->SetRotation(degrees);
    wall->AddComponent<engine::BoxCollider2D>(size);
    return wall;
  }

  void BuildWalls(engine::Scene& scene) {
    Wall(scene, "WallLeft", {-3.75f, 0.0f}, {0.5f, 10.0f});
    Wall(scene, "WallRight", {3.75f, 0.0f}, {0.5f, 10.0f});
    Wall(scene, "WallTop", {0.0f, 5.25f}, {7.0f, 0.5f});
    // The cage: two slippery slopes above the top wall that meet at the centre piece.
    const engine::SharedPhysicsMaterial slippery = engine::MakePhysicsMaterial("Cage", 0.0f, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
      engine::Node* slope =
          Wall(scene, "CageSlope", {side * 1.95f, 6.16f}, {3.42f, 0.1f}, side * 15.0f);
      slope->GetComponent<engine::Collider>()->SetSharedMaterial(slippery);
    }
    topCenter = scene.CreateNode("WallTopCenter");
    topCenter->SetLayer(DriboLayer::Wall());
    topCenter->SetPosition({0.0f, 5.6f, 0.0f});
    topCenter->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 0.2f});
    topCenter->AddComponent<WallTopCenter>();
    engine::Node* bottom = scene.CreateNode("WallBottom");
    bottom->SetPosition({0.0f, -5.0f, 0.0f});
    bottom->AddComponent<engine::BoxCollider2D>(engine::Vec2{7.0f, 0.4f})->SetTrigger(true);
    bottom->AddComponent<WallBottom>();
  }

  void BuildController(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("DriboActivity", shell.activities);
    node->SetActive(false);
    game = node->AddComponent<DriboActivity>();
    game->isPlaying = true;
    engine::Node* tableNode = scene.CreateNode("Table", shell.canvas);
    table = tableNode->AddComponent<DriboTable>();
    table->lblScore = tableNode->CreateChild("lblScore")->AddComponent<engine::Text>();
    table->lblTimer = tableNode->CreateChild("lblTimer")->AddComponent<engine::Text>();
    game->table = table;
    game->blocks = field;
    node->AddComponent<engine::RectTransform>();
    game->DlgMgr = scene.CreateNode("Dialogs", node);

    engine::Node* homeNode = scene.CreateNode("Home", shell.canvas);
    home = homeNode->AddComponent<DriboHome>();
    engine::Node* rank = scene.CreateNode("btnRank", homeNode);
    rank->AddComponent<engine::RectTransform>();
    home->btnRank = rank->AddComponent<UIButton>();
    home->btnRank->label = rank->CreateChild("Label")->AddComponent<engine::Text>();
    game->home = home;

    // The drag area covers the screen, under the home screen and the score display.
    engine::Node* dragNode = scene.CreateNode("DragArea", shell.canvas);
    dragNode->SetSiblingIndex(0);
    scene::Stretch(*dragNode);
    dragNode->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    drag = dragNode->AddComponent<DriboDrag>();
    game->drag = drag;
    engine.Get<engine::EventSystem>();
  }

  void BuildLauncher(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("Emitter");
    emitter = node->AddComponent<DriboEmitter>();
    emitter->wallTopCenter = topCenter;
    emitter->ballEmit = Marker(scene, "BallEmit", 0.0f, 4.6f);
    emitter->flash = scene.CreateNode("Flash");
    engine::Node* guide = scene.CreateNode("ShootLine");
    guide->SetPosition({0.0f, 4.6f, 0.0f});
    aim = guide->AddComponent<ShootLine>();
    aim->line = guide;
    aim->balls = guide->CreateChild("Dots");
    guide->SetActive(false);
    emitter->line = aim;
    engine::Node* container = scene.CreateNode("Balls");
    emitter->balls = container;
    game->emitter = emitter;

    engine::Node* ball = scene.CreateNode("Ball", container);
    ball->SetLayer(DriboLayer::Ball());
    ball->SetPosition({0.0f, 4.6f, 0.0f});
    ball->AddComponent<engine::SpriteRenderer>("ball")->size = {0.2f, 0.2f};
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetBullet(true);
    ball->AddComponent<engine::CircleCollider2D>(0.1f);
    auto* trail = ball->CreateChild("Trail")->AddComponent<engine::TrailRenderer>();
    auto* dot = ball->AddComponent<DriboDot>();
    dot->trail = trail;
    dot->sOpen = "ball";
    dot->sClose = "circle";
  }
};

}  // namespace dribo::testing
