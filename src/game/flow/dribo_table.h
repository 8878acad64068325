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
  engine::Ref<engine::Text> lblScore;
  engine::Ref<engine::Text> lblTimer;
  /// The whole second last written to the timer; -1 so that the next frame writes.
  std::int32_t lastTime = -1;

  void OnCreate(DriboActivity& game);
  /// Hidden, timer rewritten next frame, score label "0".
  void OnPlayStart();
  /// Adds `delta` to the score and shows it.
  void AddScore(std::int32_t delta);
  void OnBtnPause();
  void OnBtnExit();

  void Update() override;
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  engine::Ref<DriboActivity> game;
};

}  // namespace dribo
