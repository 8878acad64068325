// The desktop host on the real shell: advertisements answered through messages to the bridge's
// node after a real-time delay (and said once at start-up to be none), analytics appended as JSON
// lines beside the preferences, sharing through the share sheet or the clipboard with a toast,
// rating through the browser only where the run allows it, leaving the game, and a log line for
// every request.
#include "hosts/desktop/desktop_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/korva_bridge.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/platform/app_info.h"
#include "engine/platform/memory_preferences_file.h"
#include "engine/platform/preferences.h"
#include "engine/ui/graphic.h"
#include "hosts/desktop/desktop_analytics.h"
#include "scene/scene_names.h"
#include "support/recording_system.h"
#include "support/shell_fixture.h"
#include "ui/toast_util.h"

namespace dribo::desktop {
namespace {

// Builds the shell with a DesktopPlatform as its host, so the tests call KorvaBridge's static
// functions as the game does and then look at the log, the toasts, the files and the callbacks
// that ran.
class DesktopHost : public testing::ShellFixture {
 protected:
  /// `system` records what would be shared, copied or opened; SDL's own when false.
  explicit DesktopHost(DesktopHostSettings settings = {}, bool recordSystem = false)
      : ShellFixture([this, settings, recordSystem](engine::Engine& e) {
          // The factory is handed to the base class, whose constructor runs before `system` is
          // constructed. It may therefore bind a reference to `system` but must not read or set
          // its fields; derived fixtures do that in their constructor bodies.
          return std::make_unique<DesktopPlatform>(
              e, settings,
              recordSystem ? std::make_unique<testing::RecordingSystem>(system) : nullptr);
        }) {
    engine.Frame(testing::kShellFrame);  // the bridge registers itself; the SDK is started
    // Drops the start-up lines, so that a test can compare the whole log with the lines its own
    // requests caused.
    engine.GetLog().ClearEntries();
  }

  // Gives a callback that appends `name` to `ran`, which records both which callbacks ran and in
  // what order. It captures the fixture, so it must not run after the test has ended.
  KorvaCallback Note(std::string name) {
    return [this, name] { ran.push_back(name); };
  }

  std::vector<std::string> Lines(engine::LogLevel level) {
    std::vector<std::string> out;
    for (const engine::LogEntry& entry : engine.GetLog().Entries()) {
      if (entry.level == level) out.push_back(entry.text);
    }
    return out;
  }

  // Tests compare the whole list, so an extra toast fails them just as a missing one does.
  std::vector<std::string> ToastTexts() const {
    std::vector<UIToast*> found;
    shell.toasts->GetComponentsInChildren(found, true);
    std::vector<std::string> texts;
    for (UIToast* toast : found) texts.push_back(toast->label->GetText());
    return texts;
  }

  std::filesystem::path AnalyticsPath() const { return dataFolder / "analytics.jsonl"; }

  // Reads one JSON object a line. A file that does not exist gives an empty list, not a failure.
  std::vector<nlohmann::json> AnalyticsEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(AnalyticsPath());
    for (std::string line; std::getline(in, line);) {
      events.push_back(nlohmann::json::parse(line));  // throws, failing the test, if malformed
    }
    return events;
  }

  std::vector<std::string> ran;
  testing::SystemCalls system;  // the platform's recording system, when it has one
};

// --- advertisements ---------------------------------------------------------------------------

struct RewardCase {
  RewardOutcome outcome;
  std::vector<std::string> callbacks;  // what the game's callbacks see, in order
  // Whether the host claims to have an advertisement before one is asked for; false just for
  // kNoFill.
  bool ready;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << RewardOutcomeName(c.outcome);
}

// The parameter's base comes first, so it exists when the host is made from the parameter.
class DesktopReward : public ::testing::WithParamInterface<RewardCase>, public DesktopHost {
 protected:
  // The second setting is the delay in seconds. The test's steps of 0.9 and 0.2 s fall on either
  // side of this 1 s.
  DesktopReward() : DesktopHost({GetParam().outcome, 1.0f}) {}
};

TEST_P(DesktopReward, AnswersThroughTheBridgeAfterTheDelayOnRealTime) {
  engine.GetTime().SetTimeScale(0.0f);  // the game-over dialog stops the game clock
  // The no-fill callback is a static of the bridge, not an argument of AdvertRewardShow, so it is
  // set separately and before the show.
  KorvaBridge::AdvertRewardNoFill = Note("nofill");
  EXPECT_EQ(KorvaBridge::AdvertRewardIsReady("Revive"), GetParam().ready);
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok"), Note("close"));

  RunFor(0.9f);
  EXPECT_TRUE(ran.empty()) << "no answer before the delay";
  // Brings the total to 1.1 s, just past the delay. With the time scale at 0 a delay counted in
  // game time would never end, so an answer here proves that real time is used.
  RunFor(0.2f);
  EXPECT_EQ(ran, GetParam().callbacks);
  // Runs on to 3.1 s, long enough for a second answer to show up if the first had not ended the
  // request.
  RunFor(2.0f);
  EXPECT_EQ(ran, GetParam().callbacks) << "one show, one answer";
  EXPECT_TRUE(Lines(engine::LogLevel::kError).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DesktopReward,
    ::testing::Values(RewardCase{RewardOutcome::kRewarded, {"ok"}, true},
                      RewardCase{RewardOutcome::kRewardedThenClosed, {"ok", "close"}, true},
                      RewardCase{RewardOutcome::kClosed, {"close"}, true},
                      RewardCase{RewardOutcome::kNoFill, {"nofill"}, false}),
    [](const ::testing::TestParamInfo<RewardCase>& info) {
      std::string name;
      for (char c : RewardOutcomeName(info.param.outcome)) {
        // gtest does not accept '-' in a test name, so the outcome's name is used without it.
        if (c != '-') name += c;
      }
      return name;
    });

// With default settings the outcome is a reward without a close, so "close" stays out of `ran`.
// The log must hold exactly the request and the answer, in that order.
TEST_F(DesktopHost, RewardedByDefaultAndTheAnswersAreLogged) {
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok"), Note("close"));
  RunFor(1.1f);
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
  const std::vector<std::string> expected = {R"(host: AdvertRewardShow("Revive", "Revive"))",
                                             "host: answers OnAdvertRewardOk"};
  EXPECT_EQ(Lines(engine::LogLevel::kInfo), expected);
}

TEST_F(DesktopHost, AnswersGoToTheBridgesNodeByName) {
  allowErrors = true;  // an answer to the inactive bridge is logged
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok"));
  // The request is already pending when the node goes inactive. The host looks the node up when
  // the answer is due, so the answer is lost with an error line and the callback does not run.
  shell.bridge->SetActive(false);  // the host cannot reach the bridge now
  RunFor(1.1f);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(
      Lines(engine::LogLevel::kError),
      std::vector<std::string>{"SendMessage OnAdvertRewardOk: no active node named 'KorvaBridge'"});
}

// The default delay is 1 s: nothing has run at 0.9 s, and by 2.9 s "done" has run once, with the
// game clock stopped throughout.
TEST_F(DesktopHost, InterstitialIsReadyAndAnswersDoneOnce) {
  engine.GetTime().SetTimeScale(0.0f);
  EXPECT_TRUE(KorvaBridge::AdvertInterstitialIsReady("Eliminate"));
  KorvaBridge::AdvertInterstitialShow("Eliminate", Note("done"));
  RunFor(0.9f);
  EXPECT_TRUE(ran.empty());
  RunFor(2.0f);
  EXPECT_EQ(ran, std::vector<std::string>{"done"});
}

class DesktopNoFill : public DesktopHost {
 protected:
  DesktopNoFill() : DesktopHost({RewardOutcome::kNoFill, 0.5f}) {}
};

TEST_F(DesktopNoFill, ShowsTheBridgesToastAndNoReward) {
  // The no-fill callback is static state that DesktopReward replaces with its own, so the bridge's
  // callbacks are set up again before the show. The toast expected below is the bridge's, not the
  // host's.
  KorvaBridge::InitAdvertCB();
  KorvaBridge::AdvertRewardShow("Revive", "Revive", Note("ok"), Note("close"));
  RunFor(0.6f);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{std::string(KorvaBridge::kNoFillToast)});
}

// The bridge's callbacks are static while the host and its pending answers belong to an engine.
// This checks that destroying the engine drops both, even when another engine with a bridge
// follows.
TEST(DesktopHostLifetime, AnAnswerStillPendingGoesWithItsEngine) {
  int answered = 0;
  auto makeBridge = [](engine::Engine& engine) {
    engine.GetLog().SetEcho(false);
    // Builds only the bridge's node, under the name the host sends its answers to, with a host on
    // default settings. No shell is needed.
    engine.GetScene()
        .CreateNode(scene::kBridgeNode)
        ->AddComponent<KorvaBridge>(std::make_unique<DesktopPlatform>(engine));
    engine.Frame(testing::kShellFrame);
  };
  auto runFor = [](engine::Engine& engine, float seconds) {
    // For 0 seconds the loop runs no frame at all, so the first engine below is destroyed straight
    // after the requests.
    for (float t = 0.0f; t < seconds; t += testing::kShellFrame) engine.Frame(testing::kShellFrame);
  };
  for (float seconds : {0.0f, 0.5f}) {  // the engine goes before the 1 s answers are due
    // Declared inside the loop, so each engine is destroyed at the end of its pass with both
    // answers pending: once at 0 s and once half-way through the delay.
    engine::Engine engine;
    makeBridge(engine);
    KorvaBridge::AdvertRewardShow("Revive", "Revive", [&answered] { ++answered; });
    KorvaBridge::AdvertInterstitialShow("GameOver", [&answered] { ++answered; });
    runFor(engine, seconds);
  }
  // A later engine runs past the time the answers were due, and its host answers both kinds:
  // nothing of the engines that are gone runs.
  engine::Engine later;
  makeBridge(later);
  // 1.5 s is past the 1 s delay, so an answer that had outlived its engine would have arrived by
  // now.
  runFor(later, 1.5f);
  // Sends the answers by hand, as the host would. A callback still kept from a destroyed engine
  // would run now and raise `answered`.
  later.GetScene().SendMessage(scene::kBridgeNode, "OnAdvertRewardOk", "");
  later.GetScene().SendMessage(scene::kBridgeNode, "OnAdvertInterstitialOk", "");
  EXPECT_EQ(answered, 0);
}

// --- the other requests -------------------------------------------------------------------

TEST_F(DesktopHost, EveryRequestIsLoggedAndLeavingEndsTheLoop) {
  // The fixture's first frame has already started the SDK, so this second call logs just the
  // request; the notice about advertisements is not repeated in the expected lines.
  KorvaBridge::InitSdk();
  KorvaBridge::AdvertBannerShow();
  KorvaBridge::AdvertBannerHide();
  KorvaBridge::AdvertRewardBadgeCheck("Revive", {"Revive"});
  KorvaBridge::AppSplashClose();
  EXPECT_FALSE(engine.QuitRequested());
  KorvaBridge::AppGameExit();
  EXPECT_FALSE(engine.QuitRequested()) << "the first wish to leave only asks";
  // No frame runs between the two wishes, so the second falls within the confirmation window and
  // quits.
  KorvaBridge::AppGameExit();
  EXPECT_TRUE(engine.QuitRequested());

  const std::vector<std::string> expected = {
      "host: InitSdk()",          "host: AdvertBannerShow()",
      "host: AdvertBannerHide()", R"(host: AdvertRewardBadgeCheck("Revive", ["Revive"]))",
      "host: AppSplashClose()",   "host: AppGameExit()",
      "host: AppGameExit()",
  };
  EXPECT_EQ(Lines(engine::LogLevel::kInfo), expected);
}

TEST(DesktopHostStartUp, SaysOnceThatNoAdvertisementIsShown) {
  engine::Engine engine;
  engine.GetLog().SetCapture(true);
  engine.GetLog().SetEcho(false);
  // The host is used directly, without a bridge, so that the very first InitSdk can be seen;
  // DesktopHost clears that part of the log.
  DesktopPlatform platform(engine, {RewardOutcome::kClosed, 1.0f});
  platform.InitSdk();
  platform.InitSdk();
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : engine.GetLog().Entries()) lines.push_back(entry.text);
  // Three entries, the middle one split over two literals. Its "closed" comes from the outcome
  // chosen above, and the second InitSdk adds only its own request line.
  const std::vector<std::string> expected = {
      "host: InitSdk()",
      "host: this desktop shows no advertisements; each request is answered as if one had played "
      "(closed for rewarded ones)",
      "host: InitSdk()"};
  EXPECT_EQ(lines, expected);
}

// Storing and showing are separate: the upload is written to disk although the dialog that would
// list it does not exist, and opening returns false with a warning.
TEST_F(DesktopHost, TheLeaderboardNeedsTheGamesSceneAndSaysSoWithoutIt) {
  KorvaBridge::SocialRankUpload("", 120);
  EXPECT_FALSE(KorvaBridge::SocialRankOpen("")) << "the shell has no leaderboard dialog";
  EXPECT_EQ(Lines(engine::LogLevel::kWarning),
            std::vector<std::string>{"host: no leaderboard dialog in this scene; not shown"});
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "leaderboard.json"))
      << "the result is kept all the same";
}

// --- rating -------------------------------------------------------------------------------------

struct RateCase {
  const char* name;
  bool openUrls;
  // What the recording system answers to an open request. It has no effect when openUrls is false,
  // since the system is then not asked.
  hosts::SystemResult open;
  bool opened;
  std::string_view toast;
  int errors;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopRate : public ::testing::WithParamInterface<RateCase>, public DesktopHost {
 protected:
  // `system` exists only once the base constructor is done, so its answer is set in the body.
  // Settings() is static because it is called before the object has been built.
  DesktopRate() : DesktopHost(Settings(), true) { system.open = GetParam().open; }
  static DesktopHostSettings Settings() {
    DesktopHostSettings settings;
    settings.openUrls = GetParam().openUrls;
    return settings;
  }
};

TEST_P(DesktopRate, OpensTheStorePageOnlyWhenTheRunMayAndSaysWhatHappened) {
  // Has to come before the request, as the case without a browser logs an error that would
  // otherwise be unexpected.
  allowErrors = GetParam().errors > 0;
  KorvaBridge::AppStar();
  const std::vector<std::string> opened =
      GetParam().opened ? std::vector<std::string>{std::string(engine::app_info::kStoreListingUrl)}
                        : std::vector<std::string>{};
  EXPECT_EQ(system.opened, opened);
  // Exactly one toast in each case: a run that may not open pages still tells the player so, and
  // that is not counted as an error.
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{std::string(GetParam().toast)});
  EXPECT_EQ(Lines(engine::LogLevel::kError).size(), std::size_t(GetParam().errors));
  EXPECT_EQ(Lines(engine::LogLevel::kInfo).front(), "host: AppStar()");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DesktopRate,
    ::testing::Values(RateCase{"HeadlessOrTest", false, hosts::SystemResult::kDone, false,
                               DesktopPlatform::kRateUnavailableToast, 0},
                      RateCase{"Window", true, hosts::SystemResult::kDone, true,
                               DesktopPlatform::kRateToast, 0},
                      RateCase{"WindowWithoutABrowser", true, hosts::SystemResult::kFailed, false,
                               DesktopPlatform::kRateFailedToast, 1}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// --- sharing through a recorded system --------------------------------------------------------

struct ShareCase {
  const char* name;
  // The answers of the share sheet and the clipboard. The clipboard's matters only when the
  // sheet's is not kDone.
  hosts::SystemResult sheet;
  hosts::SystemResult clipboard;
  bool shared;
  bool copied;
  std::vector<std::string> toasts;
  int errors;
  bool later = false;  // the system answers after the request (a browser's promises)
};

void PrintTo(const ShareCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopShare : public ::testing::WithParamInterface<ShareCase>, public DesktopHost {
 protected:
  // Recording is always on here, so no case touches the machine's real clipboard. The answers are
  // set in the body, after `system` has been constructed.
  DesktopShare() : DesktopHost({}, true) {
    system.share = GetParam().sheet;
    system.copy = GetParam().clipboard;
    system.later = GetParam().later;
  }
};

TEST_P(DesktopShare, UsesTheShareSheetWhereThereIsOneAndTheClipboardOtherwise) {
  allowErrors = GetParam().errors > 0;
  KorvaBridge::AppShare("Join", "My best score is 120!");
  if (GetParam().later) {
    // Nothing is said before the system has answered.
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{});
    while (!system.held.empty()) system.AnswerHeld();
  }
  // Title and message are joined by one line break, and the same text goes to the sheet or to the
  // clipboard.
  const std::vector<std::string> text = {"Join\nMy best score is 120!"};
  EXPECT_EQ(system.shared, GetParam().shared ? text : std::vector<std::string>{});
  EXPECT_EQ(system.copied, GetParam().copied ? text : std::vector<std::string>{});
  EXPECT_EQ(ToastTexts(), GetParam().toasts);
  // A refused sheet is no error as long as the clipboard takes the text. A refusal by the
  // clipboard logs one error, while having neither of the two only brings a toast.
  EXPECT_EQ(Lines(engine::LogLevel::kError).size(), std::size_t(GetParam().errors));
}

using hosts::SystemResult;
// SheetRefused, traced: the sheet answers kFailed, so `shared` stays empty; the clipboard answers
// kDone, so the text is in `copied` and the toast says so. With Sheet the text goes to the sheet,
// the clipboard is left alone and no toast appears. The cases ending in Later expect the same
// results once the held answers are released.
INSTANTIATE_TEST_SUITE_P(
    Systems, DesktopShare,
    ::testing::Values(
        ShareCase{"NoSheet",
                  SystemResult::kUnavailable,
                  SystemResult::kDone,
                  false,
                  true,
                  {std::string(DesktopPlatform::kSharedToast)},
                  0},
        ShareCase{"Sheet", SystemResult::kDone, SystemResult::kDone, true, false, {}, 0},
        ShareCase{"SheetRefused",
                  SystemResult::kFailed,
                  SystemResult::kDone,
                  false,
                  true,
                  {std::string(DesktopPlatform::kSharedToast)},
                  0},
        ShareCase{"NoSheetNoClipboard",
                  SystemResult::kUnavailable,
                  SystemResult::kUnavailable,
                  false,
                  false,
                  {std::string(DesktopPlatform::kShareUnavailableToast)},
                  0},
        ShareCase{"ClipboardRefused",
                  SystemResult::kUnavailable,
                  SystemResult::kFailed,
                  false,
                  false,
                  {std::string(DesktopPlatform::kShareFailedToast)},
                  1},
        ShareCase{"SheetLater", SystemResult::kDone, SystemResult::kDone, true, false, {}, 0, true},
        ShareCase{"SheetRefusedThenCopiedLater",
                  SystemResult::kFailed,
                  SystemResult::kDone,
                  false,
                  true,
                  {std::string(DesktopPlatform::kSharedToast)},
                  0,
                  true},
        ShareCase{"ClipboardRefusedLater",
                  SystemResult::kUnavailable,
                  SystemResult::kFailed,
                  false,
                  false,
                  {std::string(DesktopPlatform::kShareFailedToast)},
                  1,
                  true}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// The wish at 0 s asks, the one at 2.5 s comes too late and asks again, and the one at 3.5 s
// quits. The confirmation window must therefore be longer than 1 s and shorter than 2.5 s for this
// to pass.
TEST_F(DesktopHost, LeavingAsksFirstAndASecondWishSoonAfterQuits) {
  KorvaBridge::AppGameExit();
  EXPECT_EQ(ToastTexts(),
            std::vector<std::string>{std::string(DesktopPlatform::kExitConfirmToast)});
  RunFor(2.5f);  // past the confirmation window: the next wish asks again
  KorvaBridge::AppGameExit();
  EXPECT_FALSE(engine.QuitRequested());
  RunFor(1.0f);
  KorvaBridge::AppGameExit();
  EXPECT_TRUE(engine.QuitRequested());
}

class DesktopHostThatCannotLeave : public DesktopHost {
 protected:
  DesktopHostThatCannotLeave() : DesktopHost(Settings()) {}
  static DesktopHostSettings Settings() {
    DesktopHostSettings settings;
    settings.canLeave = false;
    return settings;
  }
};

// With canLeave off, two wishes in a row neither quit nor bring up the confirmation toast, as
// there is nothing to confirm.
TEST_F(DesktopHostThatCannotLeave, WishesToLeaveAreLoggedAndTheGameStays) {
  KorvaBridge::AppGameExit();
  KorvaBridge::AppGameExit();
  RunFor(0.5f);
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{});
}

// Parsing is the exact inverse of naming: a capital letter or a trailing space is enough for a
// refusal, which is std::nullopt and not a default outcome.
TEST(DesktopRewardOutcome, NamesReadBackAndOthersAreRefused) {
  for (RewardOutcome outcome : {RewardOutcome::kRewarded, RewardOutcome::kRewardedThenClosed,
                                RewardOutcome::kClosed, RewardOutcome::kNoFill}) {
    EXPECT_EQ(ParseRewardOutcome(RewardOutcomeName(outcome)), outcome);
  }
  for (const char* other : {"", "Rewarded", "nofill", "rewarded "}) {
    EXPECT_EQ(ParseRewardOutcome(other), std::nullopt) << other;
  }
}

// --- analytics ------------------------------------------------------------------------------

TEST_F(DesktopHost, AnalyticsEventsAreAppendedAsJsonLinesBesideThePreferences) {
  KorvaBridge::AnalysisLvlStart();
  // Puts time between the first two events, so that their realTime values can be compared strictly
  // below.
  RunFor(0.5f);
  KorvaBridge::AnalysisLvlEnd();
  // The quotes and the line break in the label must be escaped, or one event would spread over two
  // lines and fail to parse. The value 2^40 does not fit in 32 bits, so a narrowing on the way
  // would show.
  KorvaBridge::AnalysisLog("Shop", "Buy", "ball \"gold\"\n", std::int64_t{1} << 40, true);

  const std::vector<nlohmann::json> events = AnalyticsEvents();
  // Fatal on a mismatch, because the loop below uses the number of events to index the three
  // expected ones.
  ASSERT_EQ(events.size(), 3u);
  struct Expected {
    const char* category;
    const char* action;
    const char* label;
    std::int64_t value;
    bool isPass;
  };
  // A level event called without arguments is written with the value -1, an empty label and isPass
  // false.
  const Expected expected[] = {{"Game", "LevelStart", "", -1, false},
                               {"Game", "LevelEnd", "", -1, false},
                               {"Shop", "Buy", "ball \"gold\"\n", std::int64_t{1} << 40, true}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& event = events[i];
    EXPECT_EQ(event.at("category"), expected[i].category);
    EXPECT_EQ(event.at("action"), expected[i].action);
    EXPECT_EQ(event.at("label"), expected[i].label);
    EXPECT_EQ(event.at("value").get<std::int64_t>(), expected[i].value);
    EXPECT_EQ(event.at("isPass"), expected[i].isPass);
    // Only the UTC suffix is checked, since the rest depends on the clock of the machine.
    EXPECT_TRUE(event.at("time").get<std::string>().ends_with("Z"));
  }
  EXPECT_LT(events[0].at("realTime").get<double>(), events[1].at("realTime").get<double>());
  EXPECT_TRUE(Lines(engine::LogLevel::kError).empty());
  EXPECT_EQ(Lines(engine::LogLevel::kInfo).front(),
            R"(host: AnalysisLog("Game", "LevelStart", "", -1, false))");
}

TEST_F(DesktopHost, UnwritableAnalyticsLogOneErrorAndResumeWhenWritable) {
  std::filesystem::create_directory(AnalyticsPath());  // a folder where the file should be
  KorvaBridge::AnalysisLvlStart();
  KorvaBridge::AnalysisLvlEnd();
  const std::vector<std::string> errors = Lines(engine::LogLevel::kError);
  // Two events failed but only the first is reported, so a folder that stays unwritable does not
  // fill the log.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(AnalyticsPath().string()), std::string::npos) << errors[0];
  EXPECT_EQ(Lines(engine::LogLevel::kInfo).size(), 2u) << "both events are still in the log";

  std::filesystem::remove(AnalyticsPath());
  engine.GetLog().ClearEntries();
  KorvaBridge::AnalysisLvlStart(4);
  // Just the new event is in the file: the two that failed are not kept and written later.
  EXPECT_EQ(AnalyticsEvents().size(), 1u);
  EXPECT_TRUE(Lines(engine::LogLevel::kError).empty());
  const std::vector<std::string> info = Lines(engine::LogLevel::kInfo);
  // The request's own line comes first, then the line that reports how many events were not
  // written, here 2.
  ASSERT_EQ(info.size(), 2u);
  EXPECT_NE(info[1].find("2 event(s)"), std::string::npos) << info[1];
}

TEST_F(DesktopHost, AnalyticsWithoutADataFolderLogOneError) {
  allowErrors = true;  // the error line this test counts
  platform_test::MemoryFileState memory;
  // A preferences file held in memory has no folder, which leaves the analytics file no place
  // beside it. Two events then cost one error line and no file appears on disk.
  engine.Get<engine::Preferences>().SetFile(
      std::make_unique<platform_test::MemoryPreferencesFile>(memory));
  KorvaBridge::AnalysisLvlStart();
  KorvaBridge::AnalysisLvlStart();
  EXPECT_EQ(Lines(engine::LogLevel::kError).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(AnalyticsPath()));
}

/// A host that counts the times it said a stored file was written (a page copies its storage out
/// then).
class DesktopHostWritesOut : public DesktopHost {
 protected:
  // The base gets the address of `writes` before the member's initialiser runs. The count thus
  // starts at 0 after the fixture's first frame, and the callback may only keep the pointer until
  // then.
  DesktopHostWritesOut() : DesktopHost(Settings(&writes)) {}
  static DesktopHostSettings Settings(int* writes) {
    DesktopHostSettings settings;
    settings.afterStoredWrite = [writes] { ++*writes; };
    return settings;
  }
  int writes = 0;
};

TEST_F(DesktopHostWritesOut, EveryWrittenAnalyticsEventAndLeaderboardResultIsSaidOnceAndNoFailure) {
  allowErrors = true;  // the unwritable event's error line
  KorvaBridge::AnalysisLvlStart();
  EXPECT_EQ(writes, 1);
  // The leaderboard goes through the same callback as the analytics, so the count rises from 1 to
  // 2.
  KorvaBridge::SocialRankUpload("", 120);
  EXPECT_EQ(writes, 2);

  // The first event left a real file here, which has to go before a folder can take its name.
  std::filesystem::remove(AnalyticsPath());
  std::filesystem::create_directory(AnalyticsPath());  // a folder where the file should be
  KorvaBridge::AnalysisLvlEnd();
  EXPECT_EQ(writes, 2) << "an event that was not written is not said to be";
  EXPECT_EQ(Lines(engine::LogLevel::kError).size(), 1u);
}

TEST(DesktopAnalyticsFolder, IsTheDefaultPreferencesFolderWhenNoneWasChosen) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  // No preferences file was set on this engine, so the analytics must fall back to the default
  // preferences path and use its folder.
  DesktopAnalytics analytics(engine);
  const std::filesystem::path prefs = engine::Preferences::DefaultPath();
  ASSERT_FALSE(prefs.empty());
  EXPECT_EQ(analytics.FilePath(), prefs.parent_path() / "analytics.jsonl");
}

// --- sharing ------------------------------------------------------------------------------------

constexpr const char* kShareTitle = "Join your Friends in Dribo!";
// The line break inside the message tells the two outputs apart: the log shows it escaped as \n,
// the clipboard keeps it as a real break.
constexpr const char* kShareMessage = "My best score is 120! Can you beat me?\nhttps://x/y";

TEST_F(DesktopHost, ShareWithoutVideoOnlyLogsAndSaysSo) {
  // SDL's clipboard needs the video subsystem. If an earlier test had left it running, this case
  // would not be the one without a clipboard.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  KorvaBridge::AppShare(kShareTitle, kShareMessage);
  EXPECT_EQ(ToastTexts(),
            std::vector<std::string>{std::string(DesktopPlatform::kShareUnavailableToast)});
  EXPECT_EQ(Lines(engine::LogLevel::kInfo),
            std::vector<std::string>{R"(host: AppShare("Join your Friends in Dribo!", )"
                                     R"("My best score is 120! Can you beat me?\nhttps://x/y"))"});
}

TEST_F(DesktopHost, ShareWithVideoPutsTitleAndMessageOnTheClipboard) {
  // SDL reads this variable when video starts, so it is set first. The dummy driver needs no
  // display, which lets the test run on a machine without a screen.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  KorvaBridge::AppShare(kShareTitle, kShareMessage);
  char* clipboard = SDL_GetClipboardText();
  // Copied into a string before SDL_free, because SDL hands over a buffer that the caller must
  // release.
  const std::string copied = clipboard != nullptr ? clipboard : "";
  SDL_free(clipboard);
  // Video is shut down after the clipboard has been read and before the checks, so the process is
  // again without video for other tests.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  EXPECT_EQ(copied, std::string(kShareTitle) + "\n" + kShareMessage);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{std::string(DesktopPlatform::kSharedToast)});
  EXPECT_TRUE(Lines(engine::LogLevel::kError).empty());
}

}  // namespace
}  // namespace dribo::desktop
