// A small playfield on the real shell for the game-flow and dialog tests: the game controller with
// its five parts (score display, home screen, drag area, launcher with one ball, block field) and
// the four dialog templates, all real components, in a scene of a few nodes. The field has 7 x 9
// cells. Frames run at a fixed frame time; the bridge records every request.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_mgr.h"
#include "core/event_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics_material.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/balls/aiming.h"
#include "game/balls/dribo_dot.h"
#include "game/balls/dribo_emitter.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/dialogs/menu_dialogs.h"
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
#include "ui/res_assets.h"
#include "ui/ui_button.h"
#include "ui/widgets.h"

namespace dribo::testing {

class PlayfieldFixture : public ShellFixture {
 protected:
  PlayfieldFixture() {
    engine::Scene& scene = engine.GetScene();
    BuildResources(scene);
    BuildController(scene);
    BuildField(scene);
    BuildLauncher(scene);
  }

  /// Every test ends with nothing broken: no error or exception in the log.
  void TearDown() override {
    for (const auto& entry : engine.GetLog().Entries()) {
      EXPECT_TRUE(entry.level != engine::LogLevel::kError &&
                  entry.level != engine::LogLevel::kException)
          << entry.text;
    }
  }

  // --- driving -----------------------------------------------------------------------------------

  /// Runs frames until the delayed start has wired the playfield and started the first game.
  void StartUp() {
    for (int i = 0; i < 30 && !game->isPlaying; ++i) engine.Frame(kShellFrame);
    ASSERT_TRUE(game->isPlaying) << "the delayed start never ran";
  }

  /// A press and one drag movement on the field, as the drag area receives them; play starts when
  /// the home screen is up.
  void DragOnField() {
    engine::PointerEventData event;
    event.position = {360.0f, 500.0f};
    event.pressPosition = event.position;
    drag->OnTouchStart(event);
    event.position = {380.0f, 520.0f};
    event.delta = {20.0f, 20.0f};
    event.dragging = true;
    drag->OnTouchMove(event);
  }

  void PressBack() {
    engine.Get<engine::Input>().PushBackKeyReleased();
    engine.Frame(kShellFrame);
  }

  /// Frames until `seconds` of game time have passed, or until the clock stops.
  void RunGameTime(float seconds) {
    const double until = engine.GetTime().GameTime() + seconds - 1e-4;
    while (Scale() > 0.0f && engine.GetTime().GameTime() < until) engine.Frame(kShellFrame);
  }

  float Scale() { return engine.GetTime().TimeScale(); }
  PlayData& Play() { return PlayData::Instance(); }

  bool HomeUp() { return home->GetNode().ActiveSelf(); }
  bool TableUp() { return table->GetNode().ActiveSelf(); }

  /// Requests that reached the host and begin with `prefix`.
  std::vector<std::string> Requests(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& request : calls.requests) {
      if (request.rfind(prefix, 0) == 0) found.push_back(request);
    }
    return found;
  }
  int CountRequests(const std::string& prefix) { return static_cast<int>(Requests(prefix).size()); }

  /// Pool sources playing `clip` now.
  int Playing(const engine::AudioClip& clip) {
    int n = 0;
    for (const auto& source : SoundMgr::sPlayer2D()) {
      n += source && source->IsPlaying() && source->Clip() == clip ? 1 : 0;
    }
    return n;
  }
  int MenuSounds() { return Playing(ResAssets::Instance()->sMenu); }

  // --- what it builds ----------------------------------------------------------------------------

  DriboActivity* game = nullptr;
  DriboTable* table = nullptr;
  DriboHome* home = nullptr;
  DriboDrag* drag = nullptr;
  DriboEmitter* emitter = nullptr;
  DriboBlocks* blocks = nullptr;
  ResDribo* res = nullptr;
  engine::Node* dialogs = nullptr;
  engine::Node* leftTop = nullptr;

 private:
  /// A button with a caption whose clicks reach `method` of `target`.
  static UIButton* AddButton(engine::Node& parent, const std::string& name,
                             engine::Component* target, const std::string& method) {
    engine::Node* node = parent.CreateChild(name);
    node->AddComponent<engine::RectTransform>()->sizeDelta = {200.0f, 80.0f};
    node->AddComponent<engine::Image>();
    auto* button = node->AddComponent<UIButton>();
    engine::Node* caption = node->CreateChild("Label");
    scene::Stretch(*caption);
    button->label = caption->AddComponent<engine::Text>();
    if (target != nullptr) button->onClick.AddListener(target, method);
    return button;
  }

  static engine::Text* AddLabel(engine::Node& parent, const std::string& name) {
    engine::Node* node = parent.CreateChild(name);
    node->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 60.0f};
    return node->AddComponent<engine::Text>();
  }

  template <class D>
  static D& DialogTemplate(engine::Scene& scene, const std::string& name, engine::Node*& made) {
    made = scene.CreateTemplate(name);
    made->AddComponent<engine::RectTransform>()->sizeDelta = {560.0f, 700.0f};
    made->AddComponent<engine::Image>();
    return *made->AddComponent<D>();
  }

  void BuildResources(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("ResDribo");
    res = node->AddComponent<ResDribo>();

    engine::Node* area = scene.CreateNode("BlockArea", shell.canvas);
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {700.0f, 900.0f};
    res->blockRect = rect;

    const char* shapes[] = {"ItemBlockCircle", "ItemBlockSquare", "ItemBlockTriangle"};
    for (const char* shape : shapes) {
      engine::Node* block = scene.CreateTemplate(shape);
      block->AddComponent<ItemBlock>();
      res->blockPrefabs.emplace_back(block);
    }
    engine::Node* plus = scene.CreateTemplate("ItemBallPlus");
    plus->AddComponent<ItemBallPlus>();
    engine::Node* large = scene.CreateTemplate("ItemBallLarge");
    large->AddComponent<ItemBallLarge>();
    res->propPrefabs = {plus, large};

    auto marker = [&](const char* name, float x, float y) {
      engine::Node* m = scene.CreateNode(name);
      m->SetPosition({x, y, 0.0f});
      return m;
    };
    res->LeftBottom = marker("LeftBottom", -3.6f, -5.0f);
    res->LeftTop = leftTop = marker("LeftTop", -3.6f, 4.6f);
    res->RightBottom = marker("RightBottom", 3.6f, -5.0f);
    res->RightTop = marker("RightTop", 3.6f, 4.6f);
    res->Bounce = engine::MakePhysicsMaterial("Bounce", 0.85f);
    res->NoBounce = engine::MakePhysicsMaterial("NoBounce", 0.0f);
    res->sGameOver = engine.Get<engine::Audio>().LoadClip(scene::kSoundGameOver.path);

    BuildDialogTemplates(scene);
  }

  void BuildDialogTemplates(engine::Scene& scene) {
    engine::Node* t = nullptr;
    auto& over = DialogTemplate<GameOverDlg>(scene, "GameOverDlg", t);
    over.lblScore = AddLabel(*t, "lblScore");
    over.lblMax = AddLabel(*t, "lblMax");
    over.btnRevive = AddButton(*t, "btnRevive", &over, "OnBtnRevive");
    over.btnCancel = AddButton(*t, "btnCancel", &over, "OnBtnSkip");
    over.btnReplay = AddButton(*t, "btnReplay", &over, "OnBtnReplay");
    AddButton(*t, "btnClose", &over, "OnBtnClose");
    AddButton(*t, "btnShare", &over, "OnBtnShare");
    AddButton(*t, "btnStar", &over, "OnBtnStar");
    AddButton(*t, "btnRank", &over, "OnBtnRank");
    res->layGameOver = t;

    auto& menu = DialogTemplate<MenuDlg>(scene, "MenuDlg", t);
    AddButton(*t, "btnContinue", &menu, "OnBtnContinue");
    AddButton(*t, "btnRetry", &menu, "OnBtnRetry");
    AddButton(*t, "btnRank", &menu, "OnBtnRank");
    res->layMenu = t;

    auto& setting = DialogTemplate<SettingDlg>(scene, "SettingDlg", t);
    setting.btnSound = AddButton(*t, "btnSound", &setting, "OnBtnSound");
    auto* toggle = setting.btnSound->GetNode().AddComponent<ToggleImage>();
    toggle->open = "sound_on";
    toggle->close = "sound_off";
    AddButton(*t, "btnStar", &setting, "OnBtnStar");
    AddButton(*t, "btnClose", &setting, "Dismiss");
    res->laySetting = t;

    auto& faq = DialogTemplate<FaqDlg>(scene, "FaqDlg", t);
    AddButton(*t, "btnClose", &faq, "Dismiss");
    res->layFaq = t;
  }

  void BuildController(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("DriboActivity", shell.activities);
    scene::Stretch(*node);
    game = node->AddComponent<DriboActivity>();

    engine::Node* tableNode = node->CreateChild("Table");
    scene::Stretch(*tableNode);
    table = tableNode->AddComponent<DriboTable>();
    table->lblScore = AddLabel(*tableNode, "lblScore");
    table->lblTimer = AddLabel(*tableNode, "lblTimer");
    AddButton(*tableNode, "btnPause", table, "OnBtnPause");
    AddButton(*tableNode, "btnExit", table, "OnBtnExit");
    game->table = table;

    engine::Node* homeNode = node->CreateChild("Home");
    scene::Stretch(*homeNode);
    home = homeNode->AddComponent<DriboHome>();
    home->btnRank = AddButton(*homeNode, "btnRank", home, "OnBtnRank");
    AddButton(*homeNode, "btnSet", home, "OnBtnSet");
    AddButton(*homeNode, "btnFaq", home, "OnBtnFaq");
    game->home = home;

    engine::Node* dragNode = node->CreateChild("Drag");
    scene::Stretch(*dragNode);
    drag = dragNode->AddComponent<DriboDrag>();
    game->drag = drag;

    dialogs = node->CreateChild("Dialogs");
    scene::Stretch(*dialogs);
    game->DlgMgr = dialogs;
  }

  void BuildField(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("Blocks");
    blocks = node->AddComponent<DriboBlocks>();
    engine::Node* line = scene.CreateNode("GameOverLine");
    line->SetPosition({0.0f, 4.5f, 0.0f});
    blocks->gameOverLine = line;
    game->blocks = blocks;
  }

  void BuildLauncher(engine::Scene& scene) {
    engine::Node* cameraNode = scene.CreateNode("Camera");
    cameraNode->SetPosition({0.0f, 0.0f, -10.0f});
    cameraNode->AddComponent<engine::Camera>()->isMain = true;

    engine::Node* node = scene.CreateNode("Emitter");
    emitter = node->AddComponent<DriboEmitter>();
    engine::Node* emit = node->CreateChild("BallEmit");
    emit->SetPosition({0.0f, 4.0f, 0.0f});
    emitter->ballEmit = emit;
    engine::Node* mount = node->CreateChild("WallTopCenter");
    mount->SetPosition({0.0f, 4.3f, 0.0f});
    emitter->wallTopCenter = mount;
    engine::Node* guide = node->CreateChild("ShootLine");
    auto* shootLine = guide->AddComponent<ShootLine>();
    shootLine->line = guide;
    shootLine->balls = guide->CreateChild("Dots");
    guide->SetActive(false);
    emitter->line = shootLine;
    engine::Node* container = node->CreateChild("Balls");
    container->CreateChild("Ball")->AddComponent<DriboDot>();
    emitter->balls = container;
    game->emitter = emitter;
  }
};

}  // namespace dribo::testing
