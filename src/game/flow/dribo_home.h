// DriboHome: the home screen before play and when the player leaves play: the best score on the
// leaderboard button, settings, help and leaderboard. A drag on the field starts play.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace dribo {

class DriboActivity;
class UIButton;

class DriboHome : public engine::Component {
 public:
  engine::Ref<UIButton> btnRank;

  void OnCreate(DriboActivity& game);
  /// Shows the home screen and stops the game clock.
  void OnPlayStart();
  void OnBtnSet();
  void OnBtnRank();
  void OnBtnFaq();

  /// Writes the best score on the leaderboard button whenever the screen becomes active.
  void OnEnable() override;
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  engine::Ref<DriboActivity> game;
};

}  // namespace dribo
