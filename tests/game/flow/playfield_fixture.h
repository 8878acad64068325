// The game's real scene (the shell and the game built on it, as the program builds them) for the
// game-flow and dialog tests, with handles on the game controller and its five parts, and helpers
// that drive it as the player and the launcher would. Frames run at a fixed frame time; the bridge
// records every request; the test fails if anything logs an error or an exception.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_mgr.h"
#include "core/event_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "game/balls/dribo_dot.h"
#include "game/balls/dribo_drag.h"
#include "game/balls/dribo_emitter.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/field/dribo_blocks.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/dribo_home.h"
#include "game/flow/dribo_table.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"
#include "scene/game_nodes.h"
#include "support/shell_fixture.h"
#include "ui/res_assets.h"
#include "ui/ui_button.h"

namespace dribo::testing {

class PlayfieldFixture : public ShellFixture {
 protected:
  PlayfieldFixture() {
    const scene::GameNodes nodes = scene::BuildGame(engine, shell);
    game = nodes.activity->GetComponent<DriboActivity>();
    table = nodes.table->GetComponent<DriboTable>();
    home = nodes.home->GetComponent<DriboHome>();
    drag = nodes.drag->GetComponent<DriboDrag>();
    emitter = nodes.launcher->GetComponent<DriboEmitter>();
    blocks = nodes.field->GetComponent<DriboBlocks>();
    res = nodes.resources->GetComponent<ResDribo>();
    dialogs = nodes.dialogs;
  }

  // --- driving -----------------------------------------------------------------------------------

  /// Runs frames until the delayed start has wired the playfield and started the first game.
  void StartUp() {
    for (int i = 0; i < 30 && !game->isPlaying; ++i) engine.Frame(kShellFrame);
    ASSERT_TRUE(game->isPlaying) << "the delayed start never ran";
  }

  /// The player's finger on the field, in screen pixels: the lower middle of the screen, where
  /// the drag area lies.
  engine::Vec2 FieldPoint(float dx = 0.0f, float dy = 0.0f) {
    const engine::Screen& screen = engine.GetScreen();
    return {screen.Width() * 0.5f + dx, screen.Height() * 0.3f + dy};
  }

  void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
    engine.Get<engine::Input>().PushPointer({phase, at, 0});
    engine.Frame(kShellFrame);
  }

  /// A press and one drag movement on the field, as the player makes them (no release: the aim
  /// stays up and no ball is fired); play starts when the home screen is up.
  void DragOnField() {
    Pointer(engine::PointerPhase::kPress, FieldPoint());
    Pointer(engine::PointerPhase::kDrag, FieldPoint(30.0f, -40.0f));
  }

  /// Lifts the finger where the last drag left it: the launcher fires.
  void LiftFinger() { Pointer(engine::PointerPhase::kRelease, FieldPoint(30.0f, -40.0f)); }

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

  /// The button named `name` anywhere under `root` (depth first); fails the test when none.
  static UIButton& Button(engine::Node& root, std::string_view name) {
    UIButton* found = FindButton(root, name);
    EXPECT_NE(found, nullptr) << "no button " << name << " under " << root.Name();
    return *found;
  }
  static void Click(engine::Component& under, std::string_view name) {
    Button(under.GetNode(), name).Click();
  }

 private:
  static UIButton* FindButton(engine::Node& root, std::string_view name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
      engine::Node& child = *root.Child(i);
      if (child.Name() == name) {
        if (auto* button = child.GetComponent<UIButton>()) return button;
      }
      if (UIButton* below = FindButton(child, name)) return below;
    }
    return nullptr;
  }
};

}  // namespace dribo::testing
