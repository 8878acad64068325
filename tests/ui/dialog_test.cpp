// Dialogs on the real shell: the root made once, stacking order, the pop-in and the dim background
// on real time, dismiss, re-show while still fading, taps beside the dialog and timed destroy.
#include <gtest/gtest.h>

#include "audio/sound_mgr.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "support/activity_fixture.h"
#include "ui/res_assets.h"

namespace dribo {
namespace {

using testing::ProbeDialog;

// Adds an activity named Main and steps one frame, so each test starts with a host for dialogs in
// place. Tests show and dismiss dialogs, step time by hand and read two values: the scale of the
// dialog's node for the pop-in and the alpha of the root's image for the dim background. Show puts
// the root under the host, so stacking is read from the host's child order.
class DialogTest : public testing::ActivityFixture {
 protected:
  DialogTest() : main(AddActivity("Main")) { engine.Frame(testing::kShellFrame); }

  engine::Node& Host() { return *main.DlgMgr; }
  // Needs a dialog that has been shown, since it reads through the root.
  static float Gray(const UIDialog& d) { return d.Root()->GetComponent<engine::Image>()->Alpha(); }
  static float Scale(const UIDialog& d) { return d.GetNode().LocalScale().x; }

  testing::ProbeActivity& main;
};

/// A dialog that asks to be destroyed after each dismiss.
class ThrowawayDialog : public UIDialog {
 public:
  // Set at construction, so it already holds at the first dismiss.
  ThrowawayDialog() { autoDestroy = true; }
};

TEST_F(DialogTest, FirstShowWrapsTheDialogInOneRootUnderTheHost) {
  ProbeDialog& d = MakeDialog("laySetting");
  d.Show(nullptr);
  ASSERT_NE(d.Root(), nullptr);
  EXPECT_EQ(Host().ChildCount(), 1);
  EXPECT_EQ(Host().Child(0), d.Root());
  EXPECT_EQ(d.Root()->Name(), "laySetting");
  EXPECT_EQ(d.Root()->Child(0), &d.GetNode());
  EXPECT_EQ(d.GetNode().LocalPosition(), (engine::Vec3{}));
  EXPECT_EQ(d.DlgMgr(), &main) << "the current activity hosts it";
  EXPECT_TRUE(d.Showing());
  EXPECT_EQ(d.created, 1);

  d.Dismiss();
  // Outlasts the 0.2 s background fade, so the second show starts from a fully hidden dialog.
  RunFor(0.5f);
  engine::Node* root = d.Root();
  d.Show(nullptr);
  EXPECT_EQ(d.Root(), root) << "no second root";
  EXPECT_EQ(Host().ChildCount(), 1);
  EXPECT_EQ(d.created, 1);
  EXPECT_EQ(d.shown, 2);
}

TEST_F(DialogTest, NewestShownIsOnTopAndReshowingMovesItBack) {
  ProbeDialog& a = MakeDialog("A");
  ProbeDialog& b = MakeDialog("B");
  a.Show(nullptr);
  b.Show(nullptr);
  EXPECT_EQ(Host().Child(1), b.Root());
  // Shown again without a dismiss in between; the last child is the top one, so A must go from
  // index 0 to 1.
  a.Show(nullptr);
  EXPECT_EQ(Host().Child(1), a.Root());
  EXPECT_EQ(Host().ChildCount(), 2);
}

TEST_F(DialogTest, PopsInAndDimsOnRealTimeWhilePlayIsFrozen) {
  // Stops game time, so whatever still moves below runs on real time.
  engine.GetTime().SetTimeScale(0.0f);
  ProbeDialog& d = MakeDialog("A");
  d.Show(nullptr);
  // Read before any frame has run: Show itself must set the starting values.
  EXPECT_FLOAT_EQ(Scale(d), 0.6f);
  EXPECT_EQ(Gray(d), 0.0f);

  struct Mark {
    // Seconds since Show; the other fields bound the scale and the background alpha at that
    // moment.
    float at;
    float scaleMin, scaleMax;
    float grayMin, grayMax;
  };
  const Mark marks[] = {
      {0.05f, 0.6f, 1.05f, 0.0f, 0.0f},    // the background waits 0.1 s
      {0.15f, 1.04f, 1.05f, 0.0f, 0.45f},  // the overshoot peak
      {0.20f, 1.0f, 1.05f, 0.2f, 0.75f},  {0.27f, 1.0f, 1.0f, 0.6f, 0.75f},  // settled by 0.25 s
      {0.32f, 1.0f, 1.0f, 0.75f, 0.75f},                                     // dim by 0.3 s
  };
  float elapsed = 0.0f;
  for (const Mark& m : marks) {
    // Steps just the difference to the previous mark, rounded to whole frames: 3, 6, 3, 4 and 3,
    // which is 19 frames or about 0.317 s at the last mark.
    RunFor(m.at - elapsed);
    elapsed = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_GE(Scale(d), m.scaleMin);
    EXPECT_LE(Scale(d), m.scaleMax);
    EXPECT_GE(Gray(d), m.grayMin);
    EXPECT_LE(Gray(d), m.grayMax);
  }
}

TEST_F(DialogTest, DismissHidesAtOnceAndTheRootAfterTheFade) {
  ProbeDialog& d = MakeDialog("A");
  d.Show(nullptr);
  RunFor(0.15f);  // the background is still fading in
  d.Dismiss();
  EXPECT_FALSE(d.Showing());
  EXPECT_FALSE(d.GetNode().ActiveSelf()) << "no exit animation";
  // 0.18 s rounds to 11 frames, about 0.183 s, just short of the 0.2 s fade. The next 3 frames
  // pass it at about 0.233 s.
  RunFor(0.18f);
  EXPECT_TRUE(d.Root()->ActiveSelf());
  RunFor(0.05f);
  EXPECT_FALSE(d.Root()->ActiveSelf()) << "0.2 s after the dismiss";
}

TEST_F(DialogTest, ShowDismissShowWithinATenthRestartsBothAnimations) {
  ProbeDialog& d = MakeDialog("A");
  d.Show(nullptr);
  RunFor(0.05f);
  d.Dismiss();
  RunFor(0.05f);
  d.Show(nullptr);
  EXPECT_FLOAT_EQ(Scale(d), 0.6f);
  EXPECT_EQ(Gray(d), 0.0f);
  // The first dismiss, at 0.05 s, would hide the root at 0.25 s, which is 0.15 s after the second
  // show. Running 0.4 s goes well past that point.
  RunFor(0.4f);
  EXPECT_TRUE(d.Root()->ActiveSelf()) << "the earlier dismiss does not hide the new show";
  EXPECT_TRUE(d.GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(Scale(d), 1.0f);
  EXPECT_FLOAT_EQ(Gray(d), 0.75f);
}

TEST_F(DialogTest, TapBesideTheDialogDoesNothing) {
  ProbeDialog& d = MakeDialog("A");
  d.Show(nullptr);
  RunFor(0.4f);
  // The lower-left corner of the screen lies on the root's background, outside the dialog.
  engine::Input& input = engine.Get<engine::Input>();
  input.PushPointer({engine::PointerPhase::kPress, {5.0f, 5.0f}, 0});
  // A frame between press and release lets the engine handle them as separate steps.
  engine.Frame(testing::kShellFrame);
  input.PushPointer({engine::PointerPhase::kRelease, {5.0f, 5.0f}, 0});
  // Longer than the dismiss fade, so a dismiss started by the tap would have hidden the root by
  // now.
  RunFor(0.3f);
  EXPECT_TRUE(d.Showing());
  EXPECT_TRUE(d.Root()->ActiveSelf());
}

TEST_F(DialogTest, BaseBackReactionPlaysTheMenuSoundAndDismisses) {
  // A bare UIDialog rather than the probe, so the base class's own reaction is tested.
  UIDialog& d = *engine.GetScene().CreateNode("Plain")->AddComponent<UIDialog>();
  d.Show(nullptr);
  engine.Frame(testing::kShellFrame);
  EXPECT_TRUE(d.OnBackPressed());
  EXPECT_FALSE(d.Showing());
  bool menuPlaying = false;
  // Other sounds may be playing too, so one source with the menu clip is enough. No frame runs
  // after the back press: the sound must start within the call.
  for (const auto& source : SoundMgr::sPlayer2D()) {
    menuPlaying |= source->IsPlaying() && source->Clip() == ResAssets::Instance()->sMenu;
  }
  EXPECT_TRUE(menuPlaying);
}

TEST_F(DialogTest, AutoDestroyTakesRootAndDialogAfterADismiss) {
  auto& d = *engine.GetScene().CreateNode("Once")->AddComponent<ThrowawayDialog>();
  d.Show(nullptr);
  // The reference turns false once the node is destroyed, where a plain pointer would dangle.
  engine::Ref<engine::Node> root = d.Root();
  RunFor(0.3f);
  d.Dismiss();
  RunFor(0.3f);
  EXPECT_TRUE(root);
  // Reaches 0.4 s after the dismiss. The dialog's node lies under the root and goes with it, so d
  // must not be used from here on.
  RunFor(0.1f);
  EXPECT_FALSE(root) << "0.35 s after the dismiss";
  EXPECT_EQ(Host().ChildCount(), 0);
}

}  // namespace
}  // namespace dribo
