// Activities on the real shell: creation and its log line, one active activity at a time,
// finishing, the back key's walk over the dialogs, and the coin-change fan-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/activity_fixture.h"

namespace dribo {
namespace {

using testing::ProbeActivity;
using testing::ProbeDialog;

class ActivityTest : public testing::ActivityFixture {
 protected:
  // Collects the creation lines in log order; rfind from position 0 matches only at the start of
  // an entry.
  std::vector<std::string> CreateLines() {
    std::vector<std::string> lines;
    for (const auto& entry : engine.GetLog().Entries()) {
      if (entry.text.rfind("OnActivityCreate", 0) == 0) lines.push_back(entry.text);
    }
    return lines;
  }
};

TEST_F(ActivityTest, PlacedInTheSceneItIsCreatedOnceAndCurrent) {
  ProbeActivity& main = AddActivity("Main");
  engine.Frame(testing::kShellFrame);
  // The second frame would expose an activity that is created or resumed again; the single log
  // line and single trace entry below rule that out.
  engine.Frame(testing::kShellFrame);

  const std::vector<std::string> lines = CreateLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "OnActivityCreate  Main (ProbeActivity)   " + std::to_string(Stack().Key()) +
                          "  Length: 1");
  EXPECT_EQ(Stack().current.Get(), &main);
  EXPECT_EQ(main.IntentForTest(), nullptr);
  EXPECT_TRUE(main.GetNode().ActiveSelf());
  EXPECT_EQ(trace, std::vector<std::string>{"Main.OnResume"});
}

TEST_F(ActivityTest, StartedActivityGetsItsIntentAndPausesTheOther) {
  ProbeActivity& main = AddActivity("Main");
  engine.Frame(testing::kShellFrame);
  // Built by hand instead of through AddActivity, so the trace is wired here and the node's place
  // under the activities node, checked below, comes from StartActivity.
  engine::Node* node = engine.GetScene().CreateNode("Shop");
  auto& shop = *node->AddComponent<ProbeActivity>();
  shop.trace = &trace;
  int entered = 0;
  // The enter hook only counts its calls and returns an empty tween. The count is checked before
  // the next frame, so the hook must run inside StartActivity itself.
  shop.SetAnimation(
      [&entered](Activity&) {
        ++entered;
        return engine::Tween{};
      },
      nullptr);
  main.StartActivity(nlohmann::json{{"from", "main"}}, shop);
  EXPECT_EQ(node->Parent(), shell.activities);
  EXPECT_EQ(entered, 1);
  engine.Frame(testing::kShellFrame);

  ASSERT_NE(shop.IntentForTest(), nullptr);
  EXPECT_EQ((*shop.IntentForTest())["from"], "main");
  EXPECT_EQ(Stack().current.Get(), &shop);
  EXPECT_FALSE(main.GetNode().ActiveSelf()) << "only one activity is active";
  EXPECT_EQ(Stack().stack.size(), 2u);
}

TEST_F(ActivityTest, FinishingTheTopResumesTheOneBelowFirst) {
  ProbeActivity& lower = AddActivity("Lower");
  engine.Frame(testing::kShellFrame);
  ProbeActivity& upper = AddActivity("Upper");
  engine.Frame(testing::kShellFrame);
  ASSERT_FALSE(lower.GetNode().ActiveSelf());
  // Drops the entries made during setup, so that trace.front() below is the first event caused by
  // Finish.
  trace.clear();

  upper.Finish();
  EXPECT_TRUE(upper.Finishing());
  EXPECT_TRUE(lower.GetNode().ActiveSelf());
  EXPECT_EQ(Stack().current.Get(), &lower);
  EXPECT_EQ(Stack().stack.size(), 1u);
  EXPECT_EQ(trace.front(), "Lower.OnResume") << "resumed before the finished one left";
  EXPECT_EQ(upper.GetNode().Parent(), nullptr);
  // Finish has detached the node but not yet freed it. The Ref reads empty once the node is
  // destroyed, which the next frame must do.
  engine::Ref<engine::Node> gone = &upper.GetNode();
  engine.Frame(testing::kShellFrame);
  EXPECT_FALSE(gone);
}

TEST_F(ActivityTest, FinishingOneBelowTheTopResumesNothing) {
  ProbeActivity& lower = AddActivity("Lower");
  engine.Frame(testing::kShellFrame);
  ProbeActivity& upper = AddActivity("Upper");
  engine.Frame(testing::kShellFrame);
  trace.clear();
  // Lower sits under Upper in the stack and is already inactive, so removing it must leave Upper
  // as the sole entry, still active.
  lower.Finish();
  EXPECT_EQ(Stack().stack.size(), 1u);
  EXPECT_EQ(Stack().stack.front().Get(), &upper);
  EXPECT_TRUE(upper.GetNode().ActiveSelf());
  // Only the absence of a resume is checked, since finishing Lower may add entries of its own.
  for (const std::string& step : trace) EXPECT_NE(step, "Upper.OnResume");
}

TEST_F(ActivityTest, DeactivatedFromOutsideItPausesAndResumesPausingTheOthers) {
  ProbeActivity& first = AddActivity("First");
  engine.Frame(testing::kShellFrame);
  ProbeActivity& second = AddActivity("Second");
  engine.Frame(testing::kShellFrame);
  ASSERT_FALSE(first.GetNode().ActiveSelf());

  trace.clear();
  second.GetNode().SetActive(false);
  // The exact match also shows that First is not resumed by itself when Second is switched off.
  EXPECT_EQ(trace, std::vector<std::string>{"Second.OnPause"});
  first.GetNode().SetActive(true);
  EXPECT_EQ(Stack().current.Get(), &first);
  EXPECT_FALSE(second.GetNode().ActiveSelf());
  // Repeats the switch in the other direction, so the result cannot depend on which activity was
  // added first.
  second.GetNode().SetActive(true);
  EXPECT_EQ(Stack().current.Get(), &second);
  EXPECT_FALSE(first.GetNode().ActiveSelf()) << "each resume pauses the others";
}

TEST_F(ActivityTest, BackKeyGoesToTheTopmostShowingDialogOnly) {
  ProbeActivity& main = AddActivity("Main");
  engine.Frame(testing::kShellFrame);
  ProbeDialog& a = MakeDialog("A");
  ProbeDialog& b = MakeDialog("B");
  // A null host selects the current activity, so both dialogs land on Main, with B on top because
  // it is shown last.
  a.Show(nullptr);
  b.Show(nullptr);
  engine.Frame(testing::kShellFrame);

  trace.clear();
  PressBack();
  EXPECT_EQ(b.backKeys, 1);
  EXPECT_FALSE(b.Showing());
  EXPECT_EQ(a.backKeys, 0);
  EXPECT_TRUE(a.Showing());
  EXPECT_TRUE(trace.empty()) << "the key went no further";

  // B is still above A but no longer showing, so the walk has to pass over it and reach A.
  PressBack();
  EXPECT_EQ(a.backKeys, 1) << "the dismissed B is skipped";
  EXPECT_EQ(b.backKeys, 1);

  // With both dialogs dismissed, the third press falls through to the activity, which its trace
  // entry shows.
  main.onBack = [] {};
  PressBack();
  EXPECT_EQ(trace, std::vector<std::string>{"Main.OnBackPressed"});
}

TEST_F(ActivityTest, BackKeyWithNoDialogFinishesThroughTheBaseReaction) {
  ProbeActivity& main = AddActivity("Main");
  engine.Frame(testing::kShellFrame);
  // Held as a Ref because PressBack runs the frame that destroys the node; main must not be used
  // after that call.
  engine::Ref<engine::Node> node = &main.GetNode();
  PressBack();  // finishes it; the node goes at the end of that frame
  // Searches instead of comparing the whole trace, which still holds the resume entry from setup.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Main.OnBackPressed"), trace.end());
  EXPECT_TRUE(Stack().stack.empty());
  EXPECT_FALSE(node);
}

TEST_F(ActivityTest, CoinChangeReachesVisibleDialogsUntilTheFirstFailure) {
  allowErrors = true;  // the failing dialog's error is logged
  ProbeActivity& main = AddActivity("Main");
  engine.Frame(testing::kShellFrame);
  ProbeDialog& hidden = MakeDialog("Hidden");
  ProbeDialog& failing = MakeDialog("Failing");
  ProbeDialog& after = MakeDialog("After");
  // The order of showing matters: the failing dialog has to come before After, or the walk would
  // reach After before it ends.
  for (ProbeDialog* d : {&hidden, &failing, &after}) d->Show(nullptr);
  // Switches the root off directly instead of calling Dismiss, so Showing() stays true and only
  // the inactive root can explain why the dialog is passed over.
  hidden.Root()->SetActive(false);
  failing.onCoinChange = [] { throw std::runtime_error("coins broke"); };

  // The call has to return normally: the exception ends the walk inside it and leaves one error
  // entry with the exception's text.
  main.OnCoinChange();
  EXPECT_EQ(hidden.coinChanges, 0) << "inactive root";
  EXPECT_EQ(failing.coinChanges, 1);
  EXPECT_EQ(after.coinChanges, 0) << "the walk ends at the first failure";
  ASSERT_EQ(LogCount(engine::LogLevel::kError), 1);
  EXPECT_EQ(engine.GetLog().Entries().back().text, "coins broke");
}

}  // namespace
}  // namespace dribo
