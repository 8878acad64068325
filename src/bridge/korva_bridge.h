// KorvaBridge: the one way the game reaches the host SDK (advertising, analytics, leaderboard,
// sharing, rating, splash screen, exit). Its static operations forward each request to the platform
// object of the registered bridge; the host answers with messages by method name to the bridge's
// node (Scene::SendMessage), which the bridge turns into the game's pending callbacks.
//
// Pending callbacks, one per kind of answer:
//   HomeResumeCB, AdvertRewardNoFill  public; set by InitAdvertCB (or by game code), kept;
//   reward ok / reward close          set by every AdvertRewardShow, kept until the next one;
//   interstitial done                 set by every AdvertInterstitialShow, dropped once it ran.
// They are cleared when the registered bridge goes, so nothing outlives the scene it refers to.
// Main thread only. Needs the toast service for the default no-fill reaction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/korva_bridge_platform.h"
#include "core/mono_singleton.h"

namespace dribo {

/// A pending reaction to a host answer. Game code usually passes a dribo::Callback<> bound to a
/// component, which does nothing once that component is gone.
using KorvaCallback = std::function<void()>;

/// Instance() is the registered bridge: the first one created (one per run; a later one destroys
/// its own node), nullptr once it is gone.
class KorvaBridge : public MonoSingleton<KorvaBridge, SingletonPolicy::kFirstWins> {
 public:
  /// The toast shown when no rewarded advertisement is available (U+FF0C after "ready").
  static constexpr std::string_view kNoFillToast =
      "Ads is not ready"
      "\xEF\xBC\x8C"
      "please try later or check your network.";

  /// `platform` performs the requests; the bridge owns it for its whole life.
  explicit KorvaBridge(std::unique_ptr<KorvaBridgePlatform> platform);
  ~KorvaBridge() override;

  std::unique_ptr<KorvaBridgePlatform> plat;

  /// Runs when the host reports that the app came back from the phone's home screen.
  static KorvaCallback HomeResumeCB;
  /// Runs when the host reports that no rewarded advertisement is available.
  static KorvaCallback AdvertRewardNoFill;

  // --- requests to the host -------------------------------------------------------------------

  static void InitSdk();
  static void AdvertBannerShow();
  static void AdvertBannerHide();
  /// Registers `cb` (also when empty, dropping an earlier one) for the interstitial-done answer,
  /// then asks for an interstitial.
  static void AdvertInterstitialShow(const std::string& scenePortal, KorvaCallback cb = nullptr);
  static bool AdvertInterstitialIsReady(const std::string& scenePortal);
  /// Registers `onRewardOk` and `onRewardClose` for the rewarded answers (replacing the last
  /// show's), then asks for a rewarded advertisement.
  static void AdvertRewardShow(const std::string& scenePortal, const std::string& subPortal,
                               KorvaCallback onRewardOk, KorvaCallback onRewardClose = nullptr);
  static bool AdvertRewardIsReady(const std::string& scenePortal);
  static void AdvertRewardBadgeCheck(const std::string& scenePortal,
                                     const std::vector<std::string>& subPortal);
  static void AnalysisLog(const std::string& category, const std::string& action,
                          const std::string& label = "", std::int64_t value = -1,
                          bool isPass = false);
  /// AnalysisLog("Game", "LevelStart", "", value, false).
  static void AnalysisLvlStart(std::int64_t value = -1);
  /// AnalysisLog("Game", "LevelEnd", "", value, isPass).
  static void AnalysisLvlEnd(std::int64_t value = -1, bool isPass = false);
  static void AppGameExit();
  static void AppSplashClose();
  static void AppStar();
  static void AppShare(const std::string& title, const std::string& msg);
  static void SocialRankUpload(const std::string& board, std::int32_t score);
  static bool SocialRankOpen(const std::string& board);

  /// The game's default reactions: lets the host close its splash screen, shows an interstitial
  /// ("HomeResume") on return from the home screen and a toast when no rewarded advertisement is
  /// available. Both reactions are made once per process and reused.
  static void InitAdvertCB();

  // --- answers from the host (the text argument is not read) ----------------------------------

  /// Runs HomeResumeCB if one is set.
  void OnAppResumeFromHome(std::string_view msg);
  /// Runs AdvertRewardNoFill if one is set.
  void OnAdvertRewardNoFill(std::string_view msg);
  /// Runs the last rewarded show's reward callback if one is set; it stays set.
  void OnAdvertRewardOk(std::string_view msg);
  /// Runs the last rewarded show's close callback if one is set; it stays set.
  void OnAdvertRewardClose(std::string_view msg);
  /// Runs the interstitial-done callback once, if one is set, and drops it.
  void OnAdvertInterstitialOk(std::string_view msg = {});

  /// Takes the five answer methods above by name; any other name is not taken.
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  /// The platform of the registered bridge; nullptr (asserting in debug) when there is none.
  static KorvaBridgePlatform* Plat();
  /// Forgets every pending callback.
  static void ClearCallbacks();

  static KorvaCallback AdvertRewardOkCB;
  static KorvaCallback AdvertRewardCloseCB;
  static KorvaCallback AdvertInterstitialOkCB;
};

}  // namespace dribo
