// The game's real stage, templates and resource registry on the game's real shell, for the field
// and ball tests: the walls, the funnel with its centre piece (the mount point), the bottom
// trigger, the lanes with their markers and the launch point as scene::BuildStage makes them; the
// registry as scene::BuildResources fills it (block, pickup, burst and dialog templates, the two
// ball materials, the sounds); the game's first ball from its template; a block field of 7 x 9
// cells centred on the origin (or another block area) with the game-over line on its top edge; a
// launcher, the score display, the home screen, the drag area over the whole screen, and a main
// camera of 100 pixels per world unit centred on the origin.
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
#include "scene/layout.h"
#include "scene/resources.h"
#include "scene/shell_scene.h"
#include "scene/stage.h"
#include "scene/templates/templates.h"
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

    stage = scene::BuildStage(scene);
    topCenter = stage.wallTopCenter;
    BuildRegistry(scene, blockArea);

    engine::Node* fieldNode = scene.CreateNode("Blocks");
    field = fieldNode->AddComponent<DriboBlocks>();
    field->gameOverLine = stage.gameOverLine;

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

  /// Live copies of every block shape's burst effect.
  int AllBursts() const {
    return Bursts("fxCircle") + Bursts("fxSquare") + Bursts("fxTriangle") + Bursts("fxPolygon");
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
  engine::Node* topCenter = nullptr;  // the top wall's centre piece: the mount point
  scene::Stage stage;

 private:
  void BuildRegistry(engine::Scene& scene, engine::Vec2 blockArea) {
    engine::Node* area = scene.CreateNode("BlockRect", shell.canvas);
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->sizeDelta = blockArea;
    res = scene::BuildResources(engine, *scene.CreateNode("ResDribo"), stage, *rect);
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
    emitter->wallTopCenter = stage.wallTopCenter;
    emitter->ballEmit = stage.ballEmit;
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

    engine::Node* ball = scene::templates::MakeBall(*container, res->NoBounce);
    ball->SetPosition({scene::layout::kLaunchPoint.x, scene::layout::kLaunchPoint.y, 0.0f});
  }
};

}  // namespace dribo::testing
