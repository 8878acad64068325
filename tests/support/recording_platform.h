// A host platform for tests: records every request that reaches it, with its arguments, answers
// the three questions with the results a test sets, and lets a test act at the moment a request
// arrives (look at the scene, or answer at once as a host could).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bridge/korva_bridge_platform.h"
#include "bridge/korva_request_text.h"

namespace dribo::testing {

struct PlatformCalls {
  int initSdk = 0;
  int appGameExit = 0;
  /// Every request in arrival order, as RequestText writes it: `AppShare("t", "m")`.
  std::vector<std::string> requests;

  /// What the three questions answer.
  bool interstitialReady = false;
  bool rewardReady = false;
  bool rankOpened = false;
};

class RecordingPlatform final : public KorvaBridgePlatform {
 public:
  /// `calls` must outlive the platform (the bridge owns the platform; the test owns `calls`).
  explicit RecordingPlatform(PlatformCalls& calls) : calls_(calls) {}

  /// Runs inside AppGameExit, before it returns.
  std::function<void()> onAppGameExit;
  /// Runs inside every request, after it is recorded, with its text.
  std::function<void(const std::string&)> onRequest;

  void InitSdk() override {
    ++calls_.initSdk;
    Record(RequestText("InitSdk"));
  }
  void AdvertBannerShow() override { Record(RequestText("AdvertBannerShow")); }
  void AdvertBannerHide() override { Record(RequestText("AdvertBannerHide")); }
  void AdvertInterstitialShow(const std::string& scenePortal) override {
    Record(RequestText("AdvertInterstitialShow", scenePortal));
  }
  bool AdvertInterstitialIsReady(const std::string& scenePortal) override {
    Record(RequestText("AdvertInterstitialIsReady", scenePortal));
    return calls_.interstitialReady;
  }
  void AdvertRewardShow(const std::string& scenePortal, const std::string& subPortal) override {
    Record(RequestText("AdvertRewardShow", scenePortal, subPortal));
  }
  bool AdvertRewardIsReady(const std::string& scenePortal) override {
    Record(RequestText("AdvertRewardIsReady", scenePortal));
    return calls_.rewardReady;
  }
  void AdvertRewardBadgeCheck(const std::string& scenePortal,
                              const std::vector<std::string>& subPortal) override {
    Record(RequestText("AdvertRewardBadgeCheck", scenePortal, subPortal));
  }
  void AppGameExit() override {
    ++calls_.appGameExit;
    Record(RequestText("AppGameExit"));
    if (onAppGameExit) onAppGameExit();
  }
  void AppSplashClose() override { Record(RequestText("AppSplashClose")); }
  void AppStar() override { Record(RequestText("AppStar")); }
  void AppShare(const std::string& title, const std::string& msg) override {
    Record(RequestText("AppShare", title, msg));
  }
  void AnalysisLog(const std::string& category, const std::string& action, const std::string& label,
                   std::int64_t value, bool isPass) override {
    Record(RequestText("AnalysisLog", category, action, label, value, isPass));
  }
  void SocialRankUpload(const std::string& board, std::int32_t score) override {
    Record(RequestText("SocialRankUpload", board, score));
  }
  bool SocialRankOpen(const std::string& board) override {
    Record(RequestText("SocialRankOpen", board));
    return calls_.rankOpened;
  }

 private:
  void Record(std::string text) {
    calls_.requests.push_back(text);
    if (onRequest) onRequest(text);
  }

  PlatformCalls& calls_;
};

}  // namespace dribo::testing
