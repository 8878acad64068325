/*
 * Forwards each platform request through KorvaUtil::Android(), which is asked again every time
 * instead of being kept here. Whichever request comes first therefore triggers the class lookup,
 * and after a failed lookup the next request tries again. The Java method is found by the name
 * string and the argument types, so a mismatch with the host shows up only at run time, not when
 * compiling.
 */
#include "bridge/korva_plat_android.h"

#include "bridge/korva_util.h"

namespace dribo {

void KorvaPlatAndroid::InitSdk() {
  KorvaUtil::Android().CallStatic("InitSdk");
}

void KorvaPlatAndroid::AdvertBannerShow() {
  KorvaUtil::Android().CallStatic("AdvertBannerShow");
}

void KorvaPlatAndroid::AdvertBannerHide() {
  KorvaUtil::Android().CallStatic("AdvertBannerHide");
}

void KorvaPlatAndroid::AdvertInterstitialShow(const std::string& scenePortal) {
  KorvaUtil::Android().CallStatic("AdvertInterstitialShow", scenePortal);
}

bool KorvaPlatAndroid::AdvertInterstitialIsReady(const std::string& scenePortal) {
  // The return type is part of a JNI signature and cannot be deduced from the arguments, so it is
  // given explicitly.
  return KorvaUtil::Android().CallStatic<bool>("AdvertInterstitialIsReady", scenePortal);
}

void KorvaPlatAndroid::AdvertRewardShow(const std::string& scenePortal,
                                        const std::string& subPortal) {
  KorvaUtil::Android().CallStatic("AdvertRewardShow", scenePortal, subPortal);
}

bool KorvaPlatAndroid::AdvertRewardIsReady(const std::string& scenePortal) {
  return KorvaUtil::Android().CallStatic<bool>("AdvertRewardIsReady", scenePortal);
}

void KorvaPlatAndroid::AdvertRewardBadgeCheck(const std::string& scenePortal,
                                              const std::vector<std::string>& subPortal) {
  // The list travels as one String[] argument, so the Java method has two parameters however many
  // sub-portals there are.
  KorvaUtil::Android().CallStatic("AdvertRewardBadgeCheck", scenePortal, subPortal);
}

void KorvaPlatAndroid::AppGameExit() {
  KorvaUtil::Android().CallStatic("AppGameExit");
}

void KorvaPlatAndroid::AppSplashClose() {
  KorvaUtil::Android().CallStatic("AppSplashClose");
}

void KorvaPlatAndroid::AppStar() {
  KorvaUtil::Android().CallStatic("AppStar");
}

void KorvaPlatAndroid::AppShare(const std::string& title, const std::string& msg) {
  KorvaUtil::Android().CallStatic("AppShare", title, msg);
}

void KorvaPlatAndroid::AnalysisLog(const std::string& category, const std::string& action,
                                   const std::string& label, std::int64_t value, bool isPass) {
  // `value` must stay 64 bits wide to match a Java long; the default of -1 is passed on like any
  // other number.
  KorvaUtil::Android().CallStatic("AnalysisLog", category, action, label, value, isPass);
}

void KorvaPlatAndroid::SocialRankUpload(const std::string& board, std::int32_t score) {
  // `score` is a Java int, so widening it would ask for a different Java method.
  KorvaUtil::Android().CallStatic("SocialRankUpload", board, score);
}

bool KorvaPlatAndroid::SocialRankOpen(const std::string& board) {
  return KorvaUtil::Android().CallStatic<bool>("SocialRankOpen", board);
}

}  // namespace dribo
