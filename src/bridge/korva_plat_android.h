// KorvaPlatAndroid: the host platform of a phone. Every request becomes one call of the static Java
// method of the same name on the host SDK's bridge class (KorvaUtil::Android()), with the same
// arguments in the same order as String, int, long, boolean and String[]. Nothing is checked or
// caught: a class or method that is missing, or a Java exception, reaches the game code that made
// the request as a JavaError. Main thread only. No state of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/korva_bridge_platform.h"

namespace dribo {

class KorvaPlatAndroid final : public KorvaBridgePlatform {
 public:
  KorvaPlatAndroid() = default;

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
};

}  // namespace dribo
