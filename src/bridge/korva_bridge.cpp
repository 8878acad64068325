/*
 * Connects the game with the host platform in both directions. Requests are static calls that pass
 * through Plat() to the platform object, and are dropped when there is none. Answers arrive by
 * name in OnMessage, which picks a handler from a table, and the handler runs the callback stored
 * for that answer. The callbacks are static and shared, so there is one slot per kind of answer
 * and a new request replaces what an earlier one left there.
 */
#include "bridge/korva_bridge.h"

#include <cstdio>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "ui/toast_util.h"

namespace dribo {

namespace {

/// Runs a copy of `callback`, so that the callback may replace the pending one while it runs.
void RunKept(const KorvaCallback& callback) {
  // The callback stays registered after it runs, so a repeated answer runs it again. An empty slot
  // means that the answer is ignored.
  if (!callback) return;
  const KorvaCallback running = callback;
  running();
}

void ShowHomeResumeInterstitial() {
  KorvaBridge::AdvertInterstitialShow("HomeResume");
}

void ShowNoFillToast() {
  ToastUtil::show(std::string(KorvaBridge::kNoFillToast));
}

// The default reactions hold plain functions only, so they are safe to keep for the whole process.
const KorvaCallback& HomeResumeReaction() {
  static const KorvaCallback made = &ShowHomeResumeInterstitial;
  return made;
}

const KorvaCallback& NoFillReaction() {
  static const KorvaCallback made = &ShowNoFillToast;
  return made;
}

}  // namespace

KorvaCallback KorvaBridge::HomeResumeCB;
KorvaCallback KorvaBridge::AdvertRewardNoFill;
KorvaCallback KorvaBridge::AdvertRewardOkCB;
KorvaCallback KorvaBridge::AdvertRewardCloseCB;
KorvaCallback KorvaBridge::AdvertInterstitialOkCB;

KorvaBridge::KorvaBridge(std::unique_ptr<KorvaBridgePlatform> platform)
    : plat(std::move(platform)) {
  ENGINE_ASSERT(plat != nullptr);
}

KorvaBridge::~KorvaBridge() {
  if (Instance() != this) return;
  // The callbacks may refer to objects of this bridge's scene, which goes with it.
  ClearCallbacks();
}

KorvaBridgePlatform* KorvaBridge::Plat() {
  KorvaBridge* bridge = Instance();
  // The two conditions are tested again below, so that where the assertion does not stop the
  // program the request is dropped and callers get nullptr.
  ENGINE_ASSERT(bridge != nullptr && bridge->plat != nullptr);
  if (bridge == nullptr) {
    // The engine's log is reached through the bridge, so without a bridge the message can only go
    // to stderr.
    std::fputs("KorvaBridge: no bridge in the scene; the host request is dropped\n", stderr);
    return nullptr;
  }
  if (!bridge->plat) {
    bridge->GetEngine().GetLog().Error(
        "KorvaBridge: the bridge has no platform; the host request is dropped");
    return nullptr;
  }
  return bridge->plat.get();
}

void KorvaBridge::ClearCallbacks() {
  HomeResumeCB = nullptr;
  AdvertRewardNoFill = nullptr;
  AdvertRewardOkCB = nullptr;
  AdvertRewardCloseCB = nullptr;
  AdvertInterstitialOkCB = nullptr;
}

// --- requests ---------------------------------------------------------------------------------

void KorvaBridge::InitSdk() {
  if (KorvaBridgePlatform* p = Plat()) p->InitSdk();
}

void KorvaBridge::AdvertBannerShow() {
  if (KorvaBridgePlatform* p = Plat()) p->AdvertBannerShow();
}

void KorvaBridge::AdvertBannerHide() {
  if (KorvaBridgePlatform* p = Plat()) p->AdvertBannerHide();
}

void KorvaBridge::AdvertInterstitialShow(const std::string& scenePortal, KorvaCallback cb) {
  // Stored before the request goes out, so that an answer given during the platform call already
  // finds it. An earlier callback that has not run yet is replaced and will not be called.
  AdvertInterstitialOkCB = std::move(cb);
  if (KorvaBridgePlatform* p = Plat()) p->AdvertInterstitialShow(scenePortal);
}

bool KorvaBridge::AdvertInterstitialIsReady(const std::string& scenePortal) {
  // Without a platform the answer is false, the same as an advert that is not ready, so callers
  // need no separate check.
  KorvaBridgePlatform* p = Plat();
  return p != nullptr && p->AdvertInterstitialIsReady(scenePortal);
}

void KorvaBridge::AdvertRewardShow(const std::string& scenePortal, const std::string& subPortal,
                                   KorvaCallback onRewardOk, KorvaCallback onRewardClose) {
  // Both slots are overwritten together, even by empty callbacks, so that a close answer cannot
  // reach the handler of an earlier reward request.
  AdvertRewardOkCB = std::move(onRewardOk);
  AdvertRewardCloseCB = std::move(onRewardClose);
  if (KorvaBridgePlatform* p = Plat()) p->AdvertRewardShow(scenePortal, subPortal);
}

bool KorvaBridge::AdvertRewardIsReady(const std::string& scenePortal) {
  KorvaBridgePlatform* p = Plat();
  return p != nullptr && p->AdvertRewardIsReady(scenePortal);
}

void KorvaBridge::AdvertRewardBadgeCheck(const std::string& scenePortal,
                                         const std::vector<std::string>& subPortal) {
  if (KorvaBridgePlatform* p = Plat()) p->AdvertRewardBadgeCheck(scenePortal, subPortal);
}

void KorvaBridge::AnalysisLog(const std::string& category, const std::string& action,
                              const std::string& label, std::int64_t value, bool isPass) {
  if (KorvaBridgePlatform* p = Plat()) p->AnalysisLog(category, action, label, value, isPass);
}

void KorvaBridge::AnalysisLvlStart(std::int64_t value) {
  // A level start has no result yet, so isPass is passed as false; only the value sent with
  // LevelEnd tells whether the level was passed.
  AnalysisLog("Game", "LevelStart", "", value, false);
}

void KorvaBridge::AnalysisLvlEnd(std::int64_t value, bool isPass) {
  AnalysisLog("Game", "LevelEnd", "", value, isPass);
}

void KorvaBridge::AppGameExit() {
  if (KorvaBridgePlatform* p = Plat()) p->AppGameExit();
}

void KorvaBridge::AppSplashClose() {
  if (KorvaBridgePlatform* p = Plat()) p->AppSplashClose();
}

void KorvaBridge::AppStar() {
  if (KorvaBridgePlatform* p = Plat()) p->AppStar();
}

void KorvaBridge::AppShare(const std::string& title, const std::string& msg) {
  if (KorvaBridgePlatform* p = Plat()) p->AppShare(title, msg);
}

void KorvaBridge::SocialRankUpload(const std::string& board, std::int32_t score) {
  if (KorvaBridgePlatform* p = Plat()) p->SocialRankUpload(board, score);
}

bool KorvaBridge::SocialRankOpen(const std::string& board) {
  KorvaBridgePlatform* p = Plat();
  return p != nullptr && p->SocialRankOpen(board);
}

void KorvaBridge::InitAdvertCB() {
  AppSplashClose();
  // Until these are set, answers about a resume from home or a missing reward advert do nothing.
  // ClearCallbacks empties them again, so a later bridge needs this call once more.
  HomeResumeCB = HomeResumeReaction();
  AdvertRewardNoFill = NoFillReaction();
}

// --- answers ----------------------------------------------------------------------------------

void KorvaBridge::OnAppResumeFromHome(std::string_view /*msg*/) {
  // With the default reaction, this requests an interstitial for "HomeResume", which also replaces
  // any interstitial callback still waiting.
  RunKept(HomeResumeCB);
}

void KorvaBridge::OnAdvertRewardNoFill(std::string_view /*msg*/) {
  RunKept(AdvertRewardNoFill);
}

void KorvaBridge::OnAdvertRewardOk(std::string_view /*msg*/) {
  RunKept(AdvertRewardOkCB);
}

void KorvaBridge::OnAdvertRewardClose(std::string_view /*msg*/) {
  RunKept(AdvertRewardCloseCB);
}

void KorvaBridge::OnAdvertInterstitialOk(std::string_view /*msg*/) {
  // Taken out before it runs: it runs once, and one it registers itself stays for the next answer.
  const KorvaCallback done = std::exchange(AdvertInterstitialOkCB, nullptr);
  if (done) done();
}

bool KorvaBridge::OnMessage(std::string_view method, std::string_view argument) {
  using Answer = void (KorvaBridge::*)(std::string_view);
  // Pairs the method name the host sends with the handler to run. A new kind of answer needs a row
  // here, or OnMessage will not recognise it.
  struct Route {
    std::string_view method;
    Answer answer;
  };
  static constexpr Route kRoutes[] = {
      {"OnAppResumeFromHome", &KorvaBridge::OnAppResumeFromHome},
      {"OnAdvertRewardNoFill", &KorvaBridge::OnAdvertRewardNoFill},
      {"OnAdvertRewardOk", &KorvaBridge::OnAdvertRewardOk},
      {"OnAdvertRewardClose", &KorvaBridge::OnAdvertRewardClose},
      {"OnAdvertInterstitialOk", &KorvaBridge::OnAdvertInterstitialOk},
  };
  for (const Route& route : kRoutes) {
    // The match is exact and case-sensitive: "OnAdvertRewardOk" runs AdvertRewardOkCB, while
    // "onAdvertRewardOk" falls through to false. True means only that the name was known, since
    // the handler's callback may be empty.
    if (route.method == method) {
      (this->*route.answer)(argument);
      return true;
    }
  }
  return false;
}

}  // namespace dribo
