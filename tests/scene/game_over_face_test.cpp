// What the game-over dialog shows on the real scene: the revive offer's time running out on the
// revive button, a new best score's moment on the final face, the final face's replay button in
// the offer's place, and the share toast clear of every button.
#include <vector>

#include "audio/storage_dribo.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/offer_time_bar.h"
#include "scene_fixture.h"
#include "ui/toast_util.h"
#include "ui/ui_button.h"

namespace dribo::testing {
namespace {

using GameOverFaceTest = SceneFixture;

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Shown(const engine::Ref<engine::Text>& label) {
  return label && label->GetNode().ActiveInHierarchy();
}

TEST_F(GameOverFaceTest, TheOfferShowsItsTimeRunningOutThenTheFinalFaceFillsItsPlace) {
  ASSERT_TRUE(PlayUntilGameOverDialog());
  GameOverDlg& dialog = *GameOverDlg::Instance();
  std::vector<scene::OfferTimeBar*> bars;
  dialog.btnRevive->GetNode().GetComponentsInChildren(bars);
  ASSERT_EQ(bars.size(), 1u);
  const auto* barRect = bars[0]->GetNode().GetComponent<engine::RectTransform>();
  const float full = barRect->Width();
  EXPECT_GT(full, 0.0f);
  RunFor(3.0f);  // real time: the game clock is stopped
  EXPECT_NEAR(barRect->Width() / full, 0.5f, 0.05f);
  RunFor(3.2f);
  ASSERT_TRUE(dialog.btnReplay->GetNode().ActiveInHierarchy()) << "the offer ran out";

  // The replay button spans where revive and "No, thanks" were: no hole in the final face.
  const engine::Rect replay =
      dialog.btnReplay->GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Rect revive =
      dialog.btnRevive->GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Rect cancel =
      dialog.btnCancel->GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_LE(replay.y, cancel.y + cancel.height);
  EXPECT_GE(replay.y + replay.height, revive.y);

  // A first game beats the best it started with (none): its moment shows.
  EXPECT_TRUE(Shown(dialog.lblNewBest));

  // A toast (as the host's answer to share shows) stays clear of every button on the face.
  ToastUtil::show("Copied to the clipboard");
  RunFor(0.3f);
  const UIToast* toast = ToastUtil::current().Get();
  ASSERT_NE(toast, nullptr);
  const engine::Rect toastRect =
      toast->GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
  std::vector<UIButton*> buttons;
  dialog.GetNode().GetComponentsInChildren(buttons);
  for (const UIButton* button : buttons) {
    EXPECT_FALSE(
        Overlap(toastRect, button->GetNode().GetComponent<engine::RectTransform>()->ScreenRect()))
        << button->GetNode().Name();
  }

  // The next game starts under a best it will not beat: no moment.
  StorageDribo::SetScoreBest(1'000'000);
  Tap(dialog.btnReplay);
  AfterDismiss();
  ASSERT_TRUE(PlayUntilGameOverDialog());
  Settle();
  Tap(dialog.btnCancel);
  EXPECT_FALSE(Shown(dialog.lblNewBest));
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
