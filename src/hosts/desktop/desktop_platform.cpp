#include "hosts/desktop/desktop_platform.h"

#include <utility>

#include "bridge/korva_request_text.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_library.h"
#include "hosts/desktop/desktop_analytics.h"
#include "hosts/desktop/desktop_clipboard.h"
#include "scene/scene_names.h"
#include "ui/res_assets.h"
#include "ui/toast_util.h"

namespace dribo::desktop {

namespace {

struct NamedOutcome {
  RewardOutcome outcome;
  std::string_view name;
};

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
  return {};
}

}  // namespace

std::string_view RewardOutcomeName(RewardOutcome outcome) {
  for (const NamedOutcome& named : kOutcomes) {
    if (named.outcome == outcome) return named.name;
  }
  return "unknown";
}

std::optional<RewardOutcome> ParseRewardOutcome(std::string_view name) {
  for (const NamedOutcome& named : kOutcomes) {
    if (named.name == name) return named.outcome;
  }
  return std::nullopt;
}

DesktopPlatform::DesktopPlatform(engine::Engine& engine, DesktopHostSettings settings)
    : engine_(engine),
      settings_(settings),
      analytics_(std::make_unique<DesktopAnalytics>(engine)) {}

DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::LogRequest(const std::string& request) {
  engine_.GetLog().Info("host: {}", request);
}

void DesktopPlatform::AnswerLater(std::vector<std::string_view> methods) {
  engine::Engine* engine = &engine_;
  // Real time, like a phone's advertisement, which plays on while the game's clock is stopped.
  // The tweening library goes with the engine, so a pending answer never outlives it.
  engine_.Get<engine::TweenLibrary>()
      .Sequence()
      .AppendInterval(settings_.answerSeconds)
      .AppendCallback([engine, methods = std::move(methods)] {
        for (std::string_view method : methods) {
          engine->GetLog().Info("host: answers {}", method);
          engine->GetScene().SendMessage(scene::kBridgeNode, method, "");
        }
      })
      .SetIndependentOfTimeScale(true);
}

void ShowHostToast(engine::Engine& engine, std::string_view text) {
  ResAssets* assets = ResAssets::Instance();
  if (ToastMgr::Instance() == nullptr || assets == nullptr || !assets->layToast) {
    engine.GetLog().Warning("host: no toast host in the scene; not shown: {}", text);
    return;
  }
  ToastUtil::show(std::string(text));
}

void DesktopPlatform::InitSdk() {
  LogRequest(RequestText("InitSdk"));
}

void DesktopPlatform::AdvertBannerShow() {
  LogRequest(RequestText("AdvertBannerShow"));
}

void DesktopPlatform::AdvertBannerHide() {
  LogRequest(RequestText("AdvertBannerHide"));
}

void DesktopPlatform::AdvertInterstitialShow(const std::string& scenePortal) {
  LogRequest(RequestText("AdvertInterstitialShow", scenePortal));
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
  return settings_.reward != RewardOutcome::kNoFill;
}

void DesktopPlatform::AdvertRewardBadgeCheck(const std::string& scenePortal,
                                             const std::vector<std::string>& subPortal) {
  LogRequest(RequestText("AdvertRewardBadgeCheck", scenePortal, subPortal));
}

void DesktopPlatform::AppGameExit() {
  LogRequest(RequestText("AppGameExit"));
  engine_.RequestQuit();
}

void DesktopPlatform::AppSplashClose() {
  LogRequest(RequestText("AppSplashClose"));
}

void DesktopPlatform::AppStar() {
  LogRequest(RequestText("AppStar"));
}

void DesktopPlatform::AppShare(const std::string& title, const std::string& msg) {
  LogRequest(RequestText("AppShare", title, msg));
  std::string reason;
  switch (CopyToClipboard(title + "\n" + msg, reason)) {
    case ClipboardResult::kCopied:
      ShowHostToast(engine_, kSharedToast);
      return;
    case ClipboardResult::kNoVideo:
      ShowHostToast(engine_, kShareUnavailableToast);
      return;
    case ClipboardResult::kFailed:
      engine_.GetLog().Error("host: could not copy the share text to the clipboard: {}", reason);
      ShowHostToast(engine_, kShareFailedToast);
      return;
  }
}

void DesktopPlatform::AnalysisLog(const std::string& category, const std::string& action,
                                  const std::string& label, std::int64_t value, bool isPass) {
  LogRequest(RequestText("AnalysisLog", category, action, label, value, isPass));
  analytics_->Append(category, action, label, value, isPass);
}

void DesktopPlatform::SocialRankUpload(const std::string& board, std::int32_t score) {
  LogRequest(RequestText("SocialRankUpload", board, score));
}

bool DesktopPlatform::SocialRankOpen(const std::string& board) {
  LogRequest(RequestText("SocialRankOpen", board));
  return false;  // a desktop has no leaderboard to open
}

}  // namespace dribo::desktop
