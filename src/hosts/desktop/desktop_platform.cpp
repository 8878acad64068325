/*
 * Receives the game's host requests, logs each one, then carries it out locally or answers it in a
 * phone's place. Advertisement requests go through AnswerLater, which posts message names to
 * replay::HostAnswers after a delay; a share comes back through ShareEnded. Successful analytics
 * and leaderboard writes end in StoredFileWritten. The two leaderboard requests share shownBoard_:
 * SocialRankOpen records which board is on show, and SocialRankUpload uses it to decide whether
 * the open dialog needs new rows.
 */
#include "hosts/desktop/desktop_platform.h"

#include <utility>

#include "bridge/korva_request_text.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/app_info.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tween_library.h"
#include "game/dialogs/rank_dlg.h"
#include "game/flow/res_dribo.h"
#include "hosts/common/local_leaderboard.h"
#include "hosts/common/share_or_copy.h"
#include "hosts/desktop/desktop_analytics.h"
#include "hosts/desktop/desktop_system.h"
#include "replay/host_answers.h"
#include "scene/scene_names.h"
#include "ui/res_assets.h"
#include "ui/toast_util.h"

namespace dribo::desktop {

namespace {

struct NamedOutcome {
  RewardOutcome outcome;
  std::string_view name;
};

// The one table behind both directions, RewardOutcomeName and ParseRewardOutcome, so a name that
// is printed can also be parsed back. A new outcome needs a row here and a case in RewardAnswers.
constexpr NamedOutcome kOutcomes[] = {
    {RewardOutcome::kRewarded, "rewarded"},
    {RewardOutcome::kRewardedThenClosed, "rewarded-then-closed"},
    {RewardOutcome::kClosed, "closed"},
    {RewardOutcome::kNoFill, "no-fill"},
};

/// The messages that end a rewarded advertisement with `outcome`, in the order they are sent.
std::vector<std::string_view> RewardAnswers(RewardOutcome outcome) {
  switch (outcome) {
    case RewardOutcome::kRewarded:
      return {"OnAdvertRewardOk"};
    case RewardOutcome::kRewardedThenClosed:
      return {"OnAdvertRewardOk", "OnAdvertRewardClose"};
    case RewardOutcome::kClosed:
      return {"OnAdvertRewardClose"};
    case RewardOutcome::kNoFill:
      return {"OnAdvertRewardNoFill"};
  }
  // Reached only by a value outside the enum; with an empty list AnswerLater waits and then posts
  // nothing.
  return {};
}

}  // namespace

std::string_view RewardOutcomeName(RewardOutcome outcome) {
  for (const NamedOutcome& named : kOutcomes) {
    if (named.outcome == outcome) return named.name;
  }
  return "unknown";
}

// The match is exact and case-sensitive: "no-fill" gives kNoFill, while "No-Fill" or an empty text
// gives nothing.
std::optional<RewardOutcome> ParseRewardOutcome(std::string_view name) {
  for (const NamedOutcome& named : kOutcomes) {
    if (named.name == name) return named.outcome;
  }
  return std::nullopt;
}

DesktopPlatform::DesktopPlatform(engine::Engine& engine, DesktopHostSettings settings,
                                 std::unique_ptr<hosts::HostSystem> system)
    : engine_(engine),
      settings_(std::move(settings)),
      system_(system ? std::move(system) : std::make_unique<DesktopSystem>()),
      analytics_(std::make_unique<DesktopAnalytics>(engine)) {
  engine_.Get<replay::HostAnswers>();  // delivers answers from the start of the next frame
}

// Defined here and not in the header, because the unique_ptr members need the full types of
// DesktopAnalytics and LocalLeaderboard, which the header only declares.
DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::LogRequest(const std::string& request) {
  engine_.GetLog().Info("host: {}", request);
}

void DesktopPlatform::StoredFileWritten() {
  if (settings_.afterStoredWrite) settings_.afterStoredWrite();
}

void DesktopPlatform::AnswerLater(std::vector<std::string_view> methods) {
  // The callback captures the engine and not `this`, so an answer still pending when the platform
  // is destroyed touches none of its members.
  engine::Engine* engine = &engine_;
  // Real time, like a phone's advertisement, which plays on while the game's clock is stopped.
  // The tweening library goes with the engine, so a pending answer never outlives it.
  engine_.Get<engine::TweenLibrary>()
      .Sequence()
      .AppendInterval(settings_.answerSeconds)
      .AppendCallback([engine, methods = std::move(methods)] {
        // The views are kept until the delay is over, so they must point at text that lives that
        // long; the callers pass string literals.
        for (std::string_view method : methods) {
          engine->GetLog().Info("host: answers {}", method);
          engine->Get<replay::HostAnswers>().Post(method, "");
        }
      })
      .SetIndependentOfTimeScale(true);
}

void DesktopPlatform::Toast(std::string_view text) {
  ResAssets* assets = ResAssets::Instance();
  // Each link is checked before ToastUtil is used, since requests can come while the scene has no
  // toast host; the text then goes to the log instead.
  if (ToastMgr::Instance() == nullptr || assets == nullptr || !assets->layToast) {
    engine_.GetLog().Warning("host: no toast host in the scene; not shown: {}", text);
    return;
  }
  ToastUtil::show(std::string(text));
}

// Built on the first upload or opening and kept from then on, so a preferences folder set after
// that no longer moves the file. Without a folder the board is given a null file instead of a path
// relative to the working directory.
hosts::LocalLeaderboard& DesktopPlatform::Leaderboard() {
  if (!leaderboard_) {
    const std::filesystem::path folder = engine_.Get<engine::Preferences>().Folder();
    leaderboard_ = std::make_unique<hosts::LocalLeaderboard>(
        engine_.GetLog(), folder.empty() ? nullptr
                                         : engine::MakeDiskPreferencesFile(
                                               folder / hosts::LocalLeaderboard::kFileName));
  }
  return *leaderboard_;
}

void DesktopPlatform::InitSdk() {
  LogRequest(RequestText("InitSdk"));
  // Each call is logged as a request, but the notice about advertisements appears once per
  // platform.
  if (advertsNoted_) return;
  advertsNoted_ = true;
  engine_.GetLog().Info(
      "host: this desktop shows no advertisements; each request is answered as if one had played "
      "({} for rewarded ones)",
      RewardOutcomeName(settings_.reward));
}

void DesktopPlatform::AdvertBannerShow() {
  LogRequest(RequestText("AdvertBannerShow"));
}

void DesktopPlatform::AdvertBannerHide() {
  LogRequest(RequestText("AdvertBannerHide"));
}

void DesktopPlatform::AdvertInterstitialShow(const std::string& scenePortal) {
  LogRequest(RequestText("AdvertInterstitialShow", scenePortal));
  // The answer is only scheduled here; the game gets control back first and hears of the end after
  // answerSeconds.
  AnswerLater({"OnAdvertInterstitialOk"});
}

bool DesktopPlatform::AdvertInterstitialIsReady(const std::string& scenePortal) {
  LogRequest(RequestText("AdvertInterstitialIsReady", scenePortal));
  return true;
}

void DesktopPlatform::AdvertRewardShow(const std::string& scenePortal,
                                       const std::string& subPortal) {
  LogRequest(RequestText("AdvertRewardShow", scenePortal, subPortal));
  AnswerLater(RewardAnswers(settings_.reward));
}

bool DesktopPlatform::AdvertRewardIsReady(const std::string& scenePortal) {
  LogRequest(RequestText("AdvertRewardIsReady", scenePortal));
  // Kept in step with RewardAnswers: the outcome that would answer "no fill" also reports that
  // nothing is ready.
  return settings_.reward != RewardOutcome::kNoFill;
}

void DesktopPlatform::AdvertRewardBadgeCheck(const std::string& scenePortal,
                                             const std::vector<std::string>& subPortal) {
  LogRequest(RequestText("AdvertRewardBadgeCheck", scenePortal, subPortal));
}

void DesktopPlatform::AppGameExit() {
  LogRequest(RequestText("AppGameExit"));
  if (!settings_.canLeave) {
    engine_.GetLog().Info(
        "host: this host cannot leave (a page cannot close its tab); the game "
        "stays");
    return;
  }
  const double now = engine_.GetTime().RealTime();
  // With the default 2 seconds, a wish at 10.0 asks and one at 11.5 quits. One at 12.5 is too
  // late: it asks again and opens a new window, up to 14.5. The limit itself still counts as in
  // time.
  if (exitAskedAt_ && now - *exitAskedAt_ <= settings_.exitConfirmSeconds) {
    engine_.RequestQuit();
    return;
  }
  exitAskedAt_ = now;
  Toast(kExitConfirmToast);
}

void DesktopPlatform::AppSplashClose() {
  LogRequest(RequestText("AppSplashClose"));
}

void DesktopPlatform::AppStar() {
  LogRequest(RequestText("AppStar"));
  const std::string url(engine::app_info::kStoreListingUrl);
  // Checked before the system is called, so a run without this setting never reaches OpenUrl; the
  // address is still logged.
  if (!settings_.openUrls) {
    engine_.GetLog().Info("host: this run opens no browser; the store page is {}", url);
    Toast(kRateUnavailableToast);
    return;
  }
  std::string reason;
  if (system_->OpenUrl(url, reason) == hosts::SystemResult::kDone) {
    Toast(kRateToast);
    return;
  }
  engine_.GetLog().Error("host: could not open {}: {}", url, reason);
  Toast(kRateFailedToast);
}

void DesktopPlatform::AppShare(const std::string& title, const std::string& msg) {
  LogRequest(RequestText("AppShare", title, msg));
  // The system owns no answer past its own life, and this platform owns the system.
  hosts::ShareOrCopy(*system_, engine_.GetLog(), title, msg,
                     [this](hosts::ShareOutcome outcome) { ShareEnded(outcome); });
}

void DesktopPlatform::ShareEnded(hosts::ShareOutcome outcome) {
  // Each outcome but kShared leads to exactly one toast. It may run during AppShare itself, as
  // DesktopSystem calls back before returning.
  switch (outcome) {
    case hosts::ShareOutcome::kShared:
      return;  // the sheet is the answer the player sees
    case hosts::ShareOutcome::kCopied:
      Toast(kSharedToast);
      return;
    case hosts::ShareOutcome::kUnavailable:
      Toast(kShareUnavailableToast);
      return;
    case hosts::ShareOutcome::kFailed:
      Toast(kShareFailedToast);
      return;
  }
}

void DesktopPlatform::AnalysisLog(const std::string& category, const std::string& action,
                                  const std::string& label, std::int64_t value, bool isPass) {
  LogRequest(RequestText("AnalysisLog", category, action, label, value, isPass));
  // The callback runs only for a line that was really written; a lost event leaves nothing new to
  // copy out.
  if (analytics_->Append(category, action, label, value, isPass)) StoredFileWritten();
}

void DesktopPlatform::SocialRankUpload(const std::string& board, std::int32_t score) {
  LogRequest(RequestText("SocialRankUpload", board, score));
  hosts::LocalLeaderboard& boards = Leaderboard();
  // Upload's result decides only about the stored-file callback; the dialog below is refreshed
  // either way.
  if (boards.Upload(board, score, system_->LocalDateTime())) StoredFileWritten();
  // A result that comes while its board is up (the revive offer ran out) shows at once.
  RankDlg* dialog = RankDlg::Instance();
  // The board must match as well: a score for another board would otherwise replace the rows the
  // player is looking at.
  if (dialog != nullptr && dialog->Showing() && shownBoard_ == board) {
    dialog->SetRows(boards.Rows(board));
  }
}

bool DesktopPlatform::SocialRankOpen(const std::string& board) {
  LogRequest(RequestText("SocialRankOpen", board));
  if (ResDribo::Instance() == nullptr) {
    engine_.GetLog().Warning("host: no leaderboard dialog in this scene; not shown");
    return false;
  }
  // Set before the dialog is shown, so later uploads can be matched against it. The early return
  // above leaves the former name in place.
  shownBoard_ = board;
  // A null dialog becomes false, which tells the caller that nothing was opened.
  return RankDlg::ShowDlg(engine_.GetScene(), Leaderboard().Rows(board)) != nullptr;
}

}  // namespace dribo::desktop
