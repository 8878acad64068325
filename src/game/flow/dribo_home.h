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
  /// The leaderboard button; its text is the best score.
  engine::Ref<UIButton> btnRank;

  /// Keeps `game`, for whom the dialogs are shown.
  void OnCreate(DriboActivity& game);
  /// Shows the home screen and stops the game clock.
  void OnPlayStart();
  /// Shows the settings dialog.
  void OnBtnSet();
  /// Asks the host to open the leaderboard.
  void OnBtnRank();
  /// Shows the help dialog.
  void OnBtnFaq();

  /// Writes the best score on the leaderboard button whenever the screen becomes active.
  void OnEnable() override;
  /// Runs the button handler named `method` (the templates' buttons call by name).
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  engine::Ref<DriboActivity> game;
};

}  // namespace dribo
