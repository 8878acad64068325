// The desktop's answer to the host SDK, so that every flow of the game can be played and tested
// on a computer. Every request is written to the log as an info line ("host: AppStar()"), and:
//   advertisements   none is shown; after a short real-time delay the host answers as a phone's
//                    would, through messages to the bridge's node (delivered by
//                    replay::HostAnswers in the next frame): an interstitial with
//                    "OnAdvertInterstitialOk", a rewarded one as the chosen RewardOutcome says;
//   analytics        each event is appended as one JSON line to "analytics.jsonl" beside the
//                    preferences file (see DesktopAnalytics);
//                    A line at start-up (InitSdk) says that no advertisement is ever shown;
//   leaderboard      the player's ten best results of each board, kept in "leaderboard.json"
//                    beside the preferences (hosts::LocalLeaderboard) and shown in the game's
//                    leaderboard dialog (RankDlg);
//   rating           the store page opens in the system's browser, only when the settings allow
//                    it (a player's window run), and a toast says what happened;
//   share            to the system's share sheet where there is one, else title and message to
//                    the clipboard (on a desktop when SDL video is up), and a toast says what
//                    happened once the system has answered;
//   exit             asks first, as a phone does with its back key: a toast says to press Esc
//                    again, and a second wish to leave within a few real seconds ends the
//                    program's loop (Engine::RequestQuit); where the host cannot leave (a page
//                    cannot close its tab) it is only logged and the game stays;
//   banner, splash, SDK start  only logged.
// The system's services (clipboard, browser, clock) are reached through a hosts::HostSystem.
// Needs the engine (log, tweens for the delays, scene for the answers and the dialog, preferences
// for the folder) and, for the toasts, the shell's toast host.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/korva_bridge_platform.h"
#include "hosts/common/host_system.h"
#include "hosts/common/share_or_copy.h"

namespace engine {
class Engine;
}

namespace dribo::desktop {

class DesktopAnalytics;
}  // namespace dribo::desktop

namespace dribo::hosts {
class LocalLeaderboard;
}  // namespace dribo::hosts

namespace dribo::desktop {

/// How the desktop host ends a rewarded advertisement.
enum class RewardOutcome {
  kRewarded,            // "OnAdvertRewardOk": the player earned the reward
  kRewardedThenClosed,  // "OnAdvertRewardOk", then "OnAdvertRewardClose", as some SDKs report
  kClosed,              // "OnAdvertRewardClose": closed without the reward
  kNoFill,              // "OnAdvertRewardNoFill": none available
};

/// "rewarded", "rewarded-then-closed", "closed", "no-fill".
std::string_view RewardOutcomeName(RewardOutcome outcome);
/// The outcome of one of those names; nothing for any other text.
std::optional<RewardOutcome> ParseRewardOutcome(std::string_view name);

struct DesktopHostSettings {
  RewardOutcome reward = RewardOutcome::kRewarded;
  /// Real seconds between an advertisement request and the host's answer.
  float answerSeconds = 1.0f;
  /// Rating opens the store page in the system's browser. Only a player's window run sets it: a
  /// headless run, an autoplay run or a test never starts a browser.
  bool openUrls = false;
  /// Real seconds after a first wish to leave within which a second one quits.
  float exitConfirmSeconds = 2.0f;
  /// The host can leave (the desktop program); a page cannot close its tab, so there a wish to
  /// leave is only logged and the game stays.
  bool canLeave = true;
  /// Called after the host wrote one of its stored files (analytics, the leaderboard), so a page
  /// can copy its storage out at once; unset on the desktop, where files are written in place.
  std::function<void()> afterStoredWrite{};
};

class DesktopPlatform final : public KorvaBridgePlatform {
 public:
  /// Toasts that tell the player what sharing did.
  static constexpr std::string_view kSharedToast = "Copied to the clipboard";
  static constexpr std::string_view kShareFailedToast = "Could not copy to the clipboard";
  static constexpr std::string_view kShareUnavailableToast = "Sharing is not available here";
  /// Toasts that tell the player what rating did.
  static constexpr std::string_view kRateToast = "Opening the store page in your browser";
  static constexpr std::string_view kRateFailedToast = "Could not open the store page";
  static constexpr std::string_view kRateUnavailableToast = "Rating is not available here";
  /// The toast that asks before leaving.
  static constexpr std::string_view kExitConfirmToast = "Press Esc again to quit";

  /// `engine` outlives the platform (the engine's scene owns the bridge, which owns this).
  /// `system` reaches the clipboard, browser and clock; the desktop's (SDL) when empty.
  explicit DesktopPlatform(engine::Engine& engine, DesktopHostSettings settings = {},
                           std::unique_ptr<hosts::HostSystem> system = nullptr);
  ~DesktopPlatform() override;

  void InitSdk() override;
  void AdvertBannerShow() override;
  void AdvertBannerHide() override;
  void AdvertInterstitialShow(const std::string& scenePortal) override;
  bool AdvertInterstitialIsReady(const std::string& scenePortal) override;
  void AdvertRewardShow(const std::string& scenePortal, const std::string& subPortal) override;
  bool AdvertRewardIsReady(const std::string& scenePortal) override;
  void AdvertRewardBadgeCheck(const std::string& scenePortal,
                              const std::vector<std::string>& subPortal) override;
  void AppGameExit() override;
  void AppSplashClose() override;
  void AppStar() override;
  void AppShare(const std::string& title, const std::string& msg) override;
  void AnalysisLog(const std::string& category, const std::string& action, const std::string& label,
                   std::int64_t value, bool isPass) override;
  void SocialRankUpload(const std::string& board, std::int32_t score) override;
  bool SocialRankOpen(const std::string& board) override;

 private:
  /// Writes "host: <request>" to the log.
  void LogRequest(const std::string& request);
  /// Sends `methods` to the bridge's node, in order, once the answer delay has passed.
  void AnswerLater(std::vector<std::string_view> methods);
  /// Shows a toast when the scene has a toast host.
  void Toast(std::string_view text);
  /// Tells the player how sharing went.
  void ShareEnded(hosts::ShareOutcome outcome);
  /// Runs the settings' afterStoredWrite, when there is one.
  void StoredFileWritten();
  /// The boards, read from beside the preferences on first use.
  hosts::LocalLeaderboard& Leaderboard();

  engine::Engine& engine_;
  DesktopHostSettings settings_;
  std::unique_ptr<hosts::HostSystem> system_;
  std::unique_ptr<DesktopAnalytics> analytics_;
  std::unique_ptr<hosts::LocalLeaderboard> leaderboard_;
  std::string shownBoard_;  // the board the leaderboard dialog was last opened on
  bool advertsNoted_ = false;
  /// Real time (Time::RealTime, seconds) of the last wish to leave that was asked about.
  std::optional<double> exitAskedAt_;
};

}  // namespace dribo::desktop
