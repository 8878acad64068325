// Every static request of the bridge reaches the registered bridge's platform once, with the same
// arguments in the same order (the defaults filled in), and hands back the platform's answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/korva_bridge.h"
#include "support/shell_fixture.h"

namespace dribo {
namespace {

// Checks a table of static KorvaBridge calls against the text that the recording platform writes
// for them. Each row holds a call and the single request it should cause, and the one
// parameterized test runs it twice, with the platform set to answer true and then false. Calls
// that return nothing are wrapped by Void(), so rows with and without a result share one function
// type and the test compares an answer only where there is one.
struct Forwarded {
  const char* name;
  std::function<std::optional<bool>()> request;  // the result, for the operations that have one
  const char* reaches;                           // the platform request, as RequestText writes it
};

// Makes a failing test show the expected request instead of the raw bytes of the struct.
void PrintTo(const Forwarded& forwarded, std::ostream* os) {
  *os << forwarded.reaches;
}

// Turns a call without a result into one that returns an empty optional, which tells the test that
// there is no answer to compare.
std::optional<bool> Void(const std::function<void()>& request) {
  request();
  return std::nullopt;
}

// Functions without parameters are passed by address. Those with default arguments are called
// inside a lambda, since a function pointer does not carry defaults: AnalysisLvlStart() has to
// arrive as value -1 and passed false. Callbacks stay in the bridge, so the AdvertRewardShow row
// expects only its two texts. The InitAdvertCB row expects AppSplashClose(), the one request that
// function makes.
const Forwarded kForwarded[] = {
    {"InitSdk", [] { return Void(&KorvaBridge::InitSdk); }, "InitSdk()"},
    {"AdvertBannerShow", [] { return Void(&KorvaBridge::AdvertBannerShow); }, "AdvertBannerShow()"},
    {"AdvertBannerHide", [] { return Void(&KorvaBridge::AdvertBannerHide); }, "AdvertBannerHide()"},
    {"AdvertInterstitialShow",
     [] { return Void([] { KorvaBridge::AdvertInterstitialShow("Eliminate"); }); },
     R"(AdvertInterstitialShow("Eliminate"))"},
    {"AdvertInterstitialIsReady",
     [] { return std::optional<bool>(KorvaBridge::AdvertInterstitialIsReady("GameOver")); },
     R"(AdvertInterstitialIsReady("GameOver"))"},
    {"AdvertRewardShow",
     [] { return Void([] { KorvaBridge::AdvertRewardShow("Revive", "Sub", [] {}); }); },
     R"(AdvertRewardShow("Revive", "Sub"))"},
    {"AdvertRewardIsReady",
     [] { return std::optional<bool>(KorvaBridge::AdvertRewardIsReady("Revive")); },
     R"(AdvertRewardIsReady("Revive"))"},
    {"AdvertRewardBadgeCheck",
     [] { return Void([] {
            KorvaBridge::AdvertRewardBadgeCheck("Revive", {"Revive", "Two"});
          }); },
     R"(AdvertRewardBadgeCheck("Revive", ["Revive", "Two"]))"},
    {"AdvertRewardBadgeCheckEmptyList",
     [] { return Void([] { KorvaBridge::AdvertRewardBadgeCheck("", {}); }); },
     R"(AdvertRewardBadgeCheck("", []))"},
    {"AppGameExit", [] { return Void(&KorvaBridge::AppGameExit); }, "AppGameExit()"},
    {"AppSplashClose", [] { return Void(&KorvaBridge::AppSplashClose); }, "AppSplashClose()"},
    {"AppStar", [] { return Void(&KorvaBridge::AppStar); }, "AppStar()"},
    {"AppShare",
     [] { return Void([] { KorvaBridge::AppShare("Join Dribo!", "Best 120\nhttps://x"); }); },
     R"(AppShare("Join Dribo!", "Best 120\nhttps://x"))"},
    {"AnalysisLogInFull",
     [] {
       // 2^40 is 1099511627776, too large for 32 bits, so a value narrowed on the way would show.
       // The shift starts from a 64-bit one because shifting an int that far is not defined.
       return Void(
           [] { KorvaBridge::AnalysisLog("Cat", "Act", "Lbl", std::int64_t{1} << 40, true); });
     },
     R"(AnalysisLog("Cat", "Act", "Lbl", 1099511627776, true))"},
    {"AnalysisLogDefaults", [] { return Void([] { KorvaBridge::AnalysisLog("Cat", "Act"); }); },
     R"(AnalysisLog("Cat", "Act", "", -1, false))"},
    {"AnalysisLvlStartDefault", [] { return Void([] { KorvaBridge::AnalysisLvlStart(); }); },
     R"(AnalysisLog("Game", "LevelStart", "", -1, false))"},
    {"AnalysisLvlStartValue", [] { return Void([] { KorvaBridge::AnalysisLvlStart(7); }); },
     R"(AnalysisLog("Game", "LevelStart", "", 7, false))"},
    {"AnalysisLvlEndDefault", [] { return Void([] { KorvaBridge::AnalysisLvlEnd(); }); },
     R"(AnalysisLog("Game", "LevelEnd", "", -1, false))"},
    {"AnalysisLvlEndPassed", [] { return Void([] { KorvaBridge::AnalysisLvlEnd(3, true); }); },
     R"(AnalysisLog("Game", "LevelEnd", "", 3, true))"},
    {"SocialRankUpload", [] { return Void([] { KorvaBridge::SocialRankUpload("", 120); }); },
     R"(SocialRankUpload("", 120))"},
    {"SocialRankUploadLowest",
     [] {
       return Void([] {
         // The lowest value of the type, -2147483648, checks that the sign and the full range
         // survive.
         KorvaBridge::SocialRankUpload("weekly", std::numeric_limits<std::int32_t>::min());
       });
     },
     R"(SocialRankUpload("weekly", -2147483648))"},
    {"SocialRankOpen", [] { return std::optional<bool>(KorvaBridge::SocialRankOpen("")); },
     R"(SocialRankOpen(""))"},
    {"InitAdvertCB", [] { return Void(&KorvaBridge::InitAdvertCB); }, "AppSplashClose()"},
};

class KorvaForwarding : public testing::ShellFixture,
                        public ::testing::WithParamInterface<Forwarded> {};

TEST_P(KorvaForwarding, ReachesThePlatformOnceWithItsArgumentsAndAnswers) {
  // Also gets the start-up requests out of the way; the record is emptied before each call below.
  engine.Frame(testing::kShellFrame);  // the bridge registers itself when it is created
  ASSERT_NE(KorvaBridge::Instance(), nullptr);
  // Two rounds with opposite answers, so a function that returned a constant would fail one of
  // them.
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    calls.requests.clear();
    // Sets the three answers together, as the test does not know which of them the row's call will
    // ask for.
    calls.interstitialReady = calls.rewardReady = calls.rankOpened = answer;
    const std::optional<bool> result = GetParam().request();
    // Compares the whole record, so a request sent twice or an extra one fails as well as a wrong
    // one.
    EXPECT_EQ(calls.requests, std::vector<std::string>{GetParam().reaches});
    if (result.has_value()) {
      EXPECT_EQ(*result, answer);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, KorvaForwarding, ::testing::ValuesIn(kForwarded),
                         [](const ::testing::TestParamInfo<Forwarded>& info) {
                           // These names become part of the test names, so they must be unique and
                           // made of letters and digits. That is why calls with several rows have
                           // endings such as Default and Value.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace dribo
