// The host's answers, sent as messages to the bridge's node, run the pending callbacks: which are
// kept, which replaced and which dropped; the game's default reactions; and nothing of one engine's
// callbacks survives into the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/korva_bridge.h"
#include "core/callback.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "scene/scene_names.h"
#include "support/shell_fixture.h"
#include "ui/toast_util.h"

namespace dribo {
namespace {

using testing::RecordingPlatform;

// Plays the host's part by sending named messages to the bridge's node and checks which game
// callbacks run. A test registers callbacks through KorvaBridge's static functions, sends answers
// with Answer(), and compares the names that Note() callbacks appended to ran, while
// calls.requests shows what the bridge asked of its recording platform. Interstitial callbacks are
// used up by one answer, whereas reward callbacks and the two public ones stay until replaced. The
// last test works without the fixture, because it has to end one engine and start another.
constexpr const char* kResume = "OnAppResumeFromHome";
constexpr const char* kNoFill = "OnAdvertRewardNoFill";
constexpr const char* kRewardOk = "OnAdvertRewardOk";
constexpr const char* kRewardClose = "OnAdvertRewardClose";
constexpr const char* kInterstitialOk = "OnAdvertInterstitialOk";

// Gives each test a running shell with a registered bridge, an empty request record and an empty
// list of callbacks that ran.
class KorvaAnswers : public testing::ShellFixture {
 protected:
  KorvaAnswers() {
    engine.Frame(testing::kShellFrame);  // the bridge registers itself when it is created
    // Drops the requests made during start-up, so a test can compare the whole record with just
    // its own requests.
    calls.requests.clear();
  }

  /// Sends a host answer as the host does; the text argument is not read.
  bool Answer(std::string_view method, std::string_view argument = "from the host") {
    // The result tells whether some component on the bridge's node took the message, not whether a
    // callback ran.
    return engine.GetScene().SendMessage(scene::kBridgeNode, method, argument);
  }

  /// A callback that appends `name` to `ran`.
  KorvaCallback Note(std::string name) {
    // The name is copied into the callback but the fixture is held by pointer, so the callback may
    // run only while this test object lives.
    return [this, name] { ran.push_back(name); };
  }

  RecordingPlatform& Platform() {
    // The cast is unchecked: it relies on a registered bridge whose platform is the recording one.
    return static_cast<RecordingPlatform&>(*KorvaBridge::Instance()->plat);
  }

  std::vector<UIToast*> Toasts() const {
    std::vector<UIToast*> found;
    shell.toasts->GetComponentsInChildren(found, true);
    return found;
  }

  std::vector<std::string> ran;
};

// An answer counts as taken even when no callback is set. The bridge accepts it quietly, with or
// without argument text.
TEST_F(KorvaAnswers, TheFiveAnswersAreTakenWithoutCallbacksAndOthersAreNot) {
  allowErrors = true;  // an answer nobody takes is logged
  for (const char* method : {kResume, kNoFill, kRewardOk, kRewardClose, kInterstitialOk}) {
    SCOPED_TRACE(method);
    EXPECT_TRUE(Answer(method));
    EXPECT_TRUE(Answer(method, ""));
  }
  EXPECT_EQ(LogCount(engine::LogLevel::kError), 0);

  // Near misses of real names: an unknown one, a wrong first letter, a trailing space and an empty
  // name. Matching is exact, so none of them may be accepted.
  for (const char* method : {"OnAdvertBogus", "onAdvertRewardOk", "OnAdvertRewardOk ", ""}) {
    SCOPED_TRACE(method);
    // Emptied for each name, so the size check below means exactly one entry for this message.
    engine.GetLog().ClearEntries();
    EXPECT_FALSE(Answer(method));
    ASSERT_EQ(engine.GetLog().Entries().size(), 1u);
    EXPECT_EQ(engine.GetLog().Entries()[0].text,
              "SendMessage " + std::string(method) + " has no receiver!");
  }
  EXPECT_TRUE(calls.requests.empty());
}

// The callback is used up by the first answer; the second finds nothing to run and does not fail.
TEST_F(KorvaAnswers, InterstitialDoneRunsItsCallbackOnceThenNothing) {
  KorvaBridge::AdvertInterstitialShow("Eliminate", Note("done"));
  Answer(kInterstitialOk);
  Answer(kInterstitialOk);
  EXPECT_EQ(ran, std::vector<std::string>{"done"});
}

// There is one slot for the interstitial callback, and each show overwrites it, even with nothing.
// An answer therefore belongs to the latest show, never to an earlier one.
TEST_F(KorvaAnswers, InterstitialWithoutCallbackDropsTheEarlierOne) {
  KorvaBridge::AdvertInterstitialShow("Eliminate", Note("first"));
  KorvaBridge::AdvertInterstitialShow("GameOver");
  Answer(kInterstitialOk);
  EXPECT_TRUE(ran.empty());

  KorvaBridge::AdvertInterstitialShow("Eliminate", Note("first"));
  KorvaBridge::AdvertInterstitialShow("GameOver", Note("second"));
  Answer(kInterstitialOk);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(KorvaAnswers, InterstitialCallbackMayRequestTheNextOne) {
  // The done callback registers a new one while it runs: that one waits for the next answer.
  KorvaBridge::AdvertInterstitialShow("Eliminate", [this] {
    ran.push_back("first");
    KorvaBridge::AdvertInterstitialShow("GameOver", Note("second"));
  });
  Answer(kInterstitialOk);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // Runs the callback registered from inside the first. The third answer then finds the slot
  // empty, so ran stays at two names. If the slot were cleared after the call instead of before
  // it, "second" would be lost.
  Answer(kInterstitialOk);
  Answer(kInterstitialOk);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

// Both reward slots start empty, and an answer to an empty slot is accepted without an error.
TEST_F(KorvaAnswers, RewardAnswersBeforeAnyShowRunNothing) {
  EXPECT_TRUE(Answer(kRewardOk));
  EXPECT_TRUE(Answer(kRewardClose));
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(LogCount(engine::LogLevel::kError), 0);
}

TEST_F(KorvaAnswers, RewardCallbacksStayUntilTheNextShowReplacesThem) {
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok1"), Note("close1"));
  // Two rounds of answers after a single show: unlike the interstitial callback, these are not
  // used up, so the names come twice.
  for (const char* method : {kRewardOk, kRewardClose, kRewardOk, kRewardClose}) Answer(method);
  EXPECT_EQ(ran, (std::vector<std::string>{"ok1", "close1", "ok1", "close1"}));

  // A show without a close callback replaces both: the old close callback is gone.
  ran.clear();
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok2"));
  // Only the reward answer has a callback now. The interstitial answer is sent too, to show that
  // it does not run a reward callback.
  for (const char* method : {kRewardOk, kRewardClose, kInterstitialOk}) Answer(method);
  EXPECT_EQ(ran, std::vector<std::string>{"ok2"});
}

TEST_F(KorvaAnswers, CallbacksAreInPlaceBeforeTheHostIsAsked) {
  // A host may answer from inside the request itself.
  Platform().onRequest = [this](const std::string& request) {
    // The bridge must store the new callbacks before it calls the platform. With the opposite
    // order, this immediate answer would find an empty slot and ran would lack the name.
    if (request.starts_with("AdvertRewardShow")) Answer(kRewardOk);
    if (request.starts_with("AdvertInterstitialShow")) Answer(kInterstitialOk);
  };
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok"));
  KorvaBridge::AdvertInterstitialShow("GameOver", Note("done"));
  EXPECT_EQ(ran, (std::vector<std::string>{"ok", "done"}));
}

// The running callback replaces the very slot it was called from. It must still finish normally,
// and the next two answers must reach the new pair.
TEST_F(KorvaAnswers, RewardCallbackMayStartTheNextShowWhileItRuns) {
  KorvaBridge::AdvertRewardShow("Revive", "Revive", [this] {
    ran.push_back("ok1");
    KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok2"), Note("close2"));
  });
  Answer(kRewardOk);
  Answer(kRewardOk);
  Answer(kRewardClose);
  EXPECT_EQ(ran, (std::vector<std::string>{"ok1", "ok2", "close2"}));
}

// These two are plain static members that the game assigns directly. Running them asks nothing of
// the host, so the request record stays empty.
TEST_F(KorvaAnswers, PublicCallbacksRunOnEveryAnswerAndStay) {
  KorvaBridge::HomeResumeCB = Note("home");
  KorvaBridge::AdvertRewardNoFill = Note("nofill");
  for (const char* method : {kResume, kNoFill, kResume, kNoFill}) Answer(method);
  EXPECT_EQ(ran, (std::vector<std::string>{"home", "nofill", "home", "nofill"}));
  EXPECT_TRUE(calls.requests.empty());
}

// InitAdvertCB overwrites both public callbacks without keeping the old ones, so neither name
// appears after the answers.
TEST_F(KorvaAnswers, DefaultsCloseTheSplashAndReplaceWhatWasSet) {
  KorvaBridge::HomeResumeCB = Note("home");
  KorvaBridge::AdvertRewardNoFill = Note("nofill");
  KorvaBridge::InitAdvertCB();
  EXPECT_EQ(calls.requests, std::vector<std::string>{"AppSplashClose()"});
  Answer(kResume);
  Answer(kNoFill);
  EXPECT_TRUE(ran.empty());
}

TEST_F(KorvaAnswers, HomeResumeAfterDefaultsAsksForAnInterstitialWithoutCallback) {
  KorvaBridge::InitAdvertCB();
  KorvaBridge::AdvertInterstitialShow("Eliminate", Note("earlier"));
  // Leaves out the splash request and the first show, so the record below holds just what the
  // resume answer causes.
  calls.requests.clear();

  Answer(kResume);
  EXPECT_EQ(calls.requests, std::vector<std::string>{R"(AdvertInterstitialShow("HomeResume"))"});
  // The resume reaction made its own show without a callback, which emptied the slot holding
  // "earlier"; this answer therefore runs nothing.
  Answer(kInterstitialOk);
  EXPECT_TRUE(ran.empty()) << "the home-return interstitial registers no callback";

  Answer(kResume);
  EXPECT_EQ(calls.requests.size(), 2u) << "the reaction stays for the next return";
}

TEST_F(KorvaAnswers, NoFillAfterDefaultsShowsTheToast) {
  KorvaBridge::InitAdvertCB();
  Answer(kNoFill);
  std::vector<UIToast*> toasts = Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->label->GetText(),
            "Ads is not ready\xEF\xBC\x8C"
            "please try later or check your network.");
  // The toast just shown is also the one that ToastUtil holds as current.
  EXPECT_EQ(ToastUtil::current().Get(), toasts[0]);

  Answer(kNoFill);
  EXPECT_EQ(Toasts().size(), 2u) << "every no-fill answer shows its toast";
}

TEST_F(KorvaAnswers, DefaultReactionsAreMadeOnceAndReused) {
  KorvaBridge::InitAdvertCB();
  // target() returns null unless the std::function holds exactly this type, so the checks below
  // also require the defaults to be plain function pointers rather than capturing lambdas.
  auto* const* home = KorvaBridge::HomeResumeCB.target<void (*)()>();
  auto* const* noFill = KorvaBridge::AdvertRewardNoFill.target<void (*)()>();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(noFill, nullptr);
  // Copies the function pointer itself, because home points into the std::function and is no
  // longer valid once that is assigned again.
  const auto firstHome = *home;
  const auto firstNoFill = *noFill;

  KorvaBridge::HomeResumeCB = nullptr;
  KorvaBridge::InitAdvertCB();
  EXPECT_EQ(*KorvaBridge::HomeResumeCB.target<void (*)()>(), firstHome);
  EXPECT_EQ(*KorvaBridge::AdvertRewardNoFill.target<void (*)()>(), firstNoFill);
}

/// A receiver of the revive answers, as the game-over dialog is.
class ReviveReceiver final : public engine::Component {
 public:
  int rewarded = 0;
  int closed = 0;
  void OnReviveOk() { ++rewarded; }
  void OnClosed() { ++closed; }
};

TEST_F(KorvaAnswers, CallbacksBoundToAComponentDoNothingOnceItIsGone) {
  engine::Node* node = engine.GetScene().CreateNode("Dialog");
  auto* receiver = node->AddComponent<ReviveReceiver>();
  KorvaBridge::AdvertRewardShow("Revive", "Revive",
                                Callback<>(receiver, &ReviveReceiver::OnReviveOk),
                                Callback<>(receiver, &ReviveReceiver::OnClosed));
  Answer(kRewardOk);
  Answer(kRewardClose);
  EXPECT_EQ(receiver->rewarded, 1);
  EXPECT_EQ(receiver->closed, 1);

  engine.GetScene().Destroy(*node);
  // Lets the frame complete the destruction. From here receiver must not be read, so the test
  // checks only that the answers are accepted and no exception is logged.
  engine.Frame(testing::kShellFrame);
  EXPECT_TRUE(Answer(kRewardOk));
  EXPECT_TRUE(Answer(kRewardClose));
  EXPECT_EQ(LogCount(engine::LogLevel::kException), 0);
}

TEST(KorvaAnswersLifetime, NothingOfOneEngineReachesTheNext) {
  // Lives outside the block, so a callback that outlasted the first engine could still count
  // itself here.
  int stale = 0;
  {
    // Declared before the engine so that it is destroyed after it, as the platform inside the
    // bridge records into it.
    testing::PlatformCalls calls;
    engine::Engine first;
    first.GetLog().SetEcho(false);
    engine::Node* bridgeNode = first.GetScene().CreateNode(scene::kBridgeNode);
    bridgeNode->AddComponent<KorvaBridge>(std::make_unique<RecordingPlatform>(calls));
    auto* receiver = first.GetScene().CreateNode("Dialog")->AddComponent<ReviveReceiver>();
    first.Frame(testing::kShellFrame);

    // Callbacks that refer to this engine's objects: calling them once it is gone reads freed
    // memory.
    const Callback<> bound(receiver, &ReviveReceiver::OnReviveOk);
    // The count goes up before the bound call, so a leftover callback is noticed even if the bound
    // call then does nothing.
    KorvaBridge::HomeResumeCB = [bound, &stale] {
      ++stale;
      bound();
    };
    KorvaBridge::AdvertRewardNoFill = [bound, &stale] {
      ++stale;
      bound();
    };
    KorvaBridge::AdvertRewardShow(
        "Revive", "Revive",
        [bound, &stale] {
          ++stale;
          bound();
        },
        [bound, &stale] {
          ++stale;
          bound();
        });
    KorvaBridge::AdvertInterstitialShow("GameOver", [bound, &stale] {
      ++stale;
      bound();
    });
  }
  // The end of the engine must unregister the bridge and empty the public callbacks, all of which
  // are static and would otherwise outlive it.
  EXPECT_EQ(KorvaBridge::Instance(), nullptr);
  EXPECT_FALSE(KorvaBridge::HomeResumeCB);
  EXPECT_FALSE(KorvaBridge::AdvertRewardNoFill);

  testing::PlatformCalls calls;
  engine::Engine next;
  next.GetLog().SetEcho(false);
  next.GetScene()
      .CreateNode(scene::kBridgeNode)
      ->AddComponent<KorvaBridge>(std::make_unique<RecordingPlatform>(calls));
  next.Frame(testing::kShellFrame);
  // The reward and interstitial slots cannot be read from here, so the answers are sent to a new
  // bridge and stale shows whether an old callback was still in them.
  for (const char* method : {kResume, kNoFill, kRewardOk, kRewardClose, kInterstitialOk}) {
    EXPECT_TRUE(next.GetScene().SendMessage(scene::kBridgeNode, method, ""));
  }
  EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace dribo
