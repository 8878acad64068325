// The desktop's answer to the host SDK, so that every flow of the game can be played and tested
// on a computer. Every request is written to the log as an info line ("host: AppStar()"), and:
//   advertisements   none is shown; after a short real-time delay the host answers as a phone's
//                    would, through messages to the bridge's node: an interstitial with
//                    "OnAdvertInterstitialOk", a rewarded one as the chosen RewardOutcome says;
//   analytics        each event is appended as one JSON line to "analytics.jsonl" beside the
//                    preferences file (see DesktopAnalytics);
//   share            title and message go to the clipboard when SDL video is up, and a toast says
//                    what happened;
//   exit             the program's loop ends (Engine::RequestQuit);
//   rating, leaderboard, banner, splash, SDK start  only logged.
// Needs the engine (log, tweens for the delays, scene for the answers, preferences for the folder)
// and, for the share toast, the shell's toast host.
// The page's host (hosts/web) derives from it for its clipboard and its exit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/korva_bridge_platform.h"

namespace engine {
class Engine;
}

namespace dribo::desktop {

class DesktopAnalytics;

/// Shows a toast when the scene has a toast host; else logs a warning that it was not shown.
void ShowHostToast(engine::Engine& engine, std::string_view text);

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
};

class DesktopPlatform : public KorvaBridgePlatform {
 public:
  /// Toasts that tell the player what sharing did.
  static constexpr std::string_view kSharedToast = "Copied to the clipboard";
  static constexpr std::string_view kShareFailedToast = "Could not copy to the clipboard";
  static constexpr std::string_view kShareUnavailableToast = "Sharing is not available here";

  /// `engine` outlives the platform (the engine's scene owns the bridge, which owns this).
  explicit DesktopPlatform(engine::Engine& engine, DesktopHostSettings settings = {});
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

  engine::Engine& engine_;
  DesktopHostSettings settings_;
  std::unique_ptr<DesktopAnalytics> analytics_;
};

}  // namespace dribo::desktop
