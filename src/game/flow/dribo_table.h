// DriboTable: the score and timer display shown during play, with the pause and exit buttons.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace dribo {

class DriboActivity;

class DriboTable : public engine::Component {
 public:
  /// The score of the current game.
  engine::Ref<engine::Text> lblScore;
  /// The play time of the current game, "MM:SS", in real seconds of running play.
  engine::Ref<engine::Text> lblTimer;
  /// The whole second last written to the timer; -1 so that the next frame writes.
  std::int32_t lastTime = -1;

  /// Keeps `game`, whose play the buttons pause or leave.
  void OnCreate(DriboActivity& game);
  /// Hidden, timer rewritten next frame, score label "0".
  void OnPlayStart();
  /// Adds `delta` to the score and shows it.
  void AddScore(std::int32_t delta);
  /// During play, shows the pause menu.
  void OnBtnPause();
  /// During play, goes back to the home screen.
  void OnBtnExit();

  /// Every frame: rewrites the timer when the whole second of play time changed.
  void Update() override;
  /// Runs the button handler named `method` (the templates' buttons call by name).
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  engine::Ref<DriboActivity> game;
};

}  // namespace dribo
