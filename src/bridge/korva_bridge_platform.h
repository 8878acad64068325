// KorvaBridgePlatform: what performs the host SDK's requests on one platform (the phone's Java
// host, or the desktop). The bridge owns one and forwards every request to it, with the same
// arguments in the same order. A portal (scene portal, sub-portal) names the place in the game that
// asks for an advertisement; the host uses it for placement and reporting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dribo {

class KorvaBridgePlatform {
 public:
  virtual ~KorvaBridgePlatform() = default;
  KorvaBridgePlatform(const KorvaBridgePlatform&) = delete;
  KorvaBridgePlatform& operator=(const KorvaBridgePlatform&) = delete;

  /// Starts the host SDK; called once at start-up.
  virtual void InitSdk() = 0;
  /// Shows a banner advertisement.
  virtual void AdvertBannerShow() = 0;
  /// Hides the banner advertisement.
  virtual void AdvertBannerHide() = 0;
  /// Shows an interstitial advertisement if one is available; the host may answer
  /// "OnAdvertInterstitialOk" when it is done.
  virtual void AdvertInterstitialShow(const std::string& scenePortal) = 0;
  /// Whether an interstitial could be shown now.
  virtual bool AdvertInterstitialIsReady(const std::string& scenePortal) = 0;
  /// Shows a rewarded advertisement; the host answers "OnAdvertRewardOk", "OnAdvertRewardClose"
  /// or "OnAdvertRewardNoFill".
  virtual void AdvertRewardShow(const std::string& scenePortal, const std::string& subPortal) = 0;
  /// Whether a rewarded advertisement could be shown now.
  virtual bool AdvertRewardIsReady(const std::string& scenePortal) = 0;
  /// Tells the host that the rewarded placement named by the portals is on screen.
  virtual void AdvertRewardBadgeCheck(const std::string& scenePortal,
                                      const std::vector<std::string>& subPortal) = 0;
  /// The player wants to leave the game; what follows is the host's.
  virtual void AppGameExit() = 0;
  /// The host may close its splash screen.
  virtual void AppSplashClose() = 0;
  /// Opens the host's rating flow.
  virtual void AppStar() = 0;
  /// Opens the host's share flow with this title and message.
  virtual void AppShare(const std::string& title, const std::string& msg) = 0;
  /// Records one analytics event.
  virtual void AnalysisLog(const std::string& category, const std::string& action,
                           const std::string& label, std::int64_t value, bool isPass) = 0;
  /// Submits `score` to the leaderboard `board` ("" is the default board).
  virtual void SocialRankUpload(const std::string& board, std::int32_t score) = 0;
  /// Opens the leaderboard `board`; whether it opened.
  virtual bool SocialRankOpen(const std::string& board) = 0;

 protected:
  KorvaBridgePlatform() = default;
};

}  // namespace dribo
