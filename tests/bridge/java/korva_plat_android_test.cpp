// The phone's platform against a real JVM: each of the fifteen requests reaches the Java method of
// its name with Java's parameter types and the values in order, results come back, texts cross
// intact, the class is looked up once for the whole process, and what is missing or thrown on the
// Java side reaches the game code that asked, named, with nothing left pending.
#include "bridge/korva_plat_android.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bridge/korva_bridge.h"
#include "bridge/korva_util.h"
#include "engine/java/java_error.h"
#include "java_bridge_fixture.h"

namespace dribo::testing {
namespace {

using engine::java::JavaError;
using namespace std::string_literals;

// Runs the phone's platform and the static KorvaUtil calls against Java classes that record what
// they receive. A test makes its requests in C++ and then reads the record with Taken(), which
// returns the received calls as text, one per line, and empties the record. The Java helpers
// SetResults and ThrowNext are called beforehand, to choose the answers or to make one named
// method throw. Tests that use KorvaBridge's static functions first run a frame, because the
// bridge must be registered before it can forward a request.
class KorvaPlatAndroidTest : public JavaBridgeFixture {};

TEST_F(KorvaPlatAndroidTest, EveryRequestReachesItsJavaMethodWithJavaTypesInOrder) {
  KorvaPlatAndroid plat;
  struct Case {
    std::function<void()> request;
    const char* received;
  };
  // Some values are picked to expose a lossy crossing. 9007199254740993 is 2^53 + 1, which a
  // double would round to 9007199254740992. The lowest int is written as -2147483647 - 1 because
  // 2147483648 alone does not fit an int. The s suffix makes a std::string that keeps the text
  // after \0, where a plain literal would end at the zero.
  const Case cases[] = {
      {[&] { plat.InitSdk(); }, "InitSdk()"},
      {[&] { plat.AdvertBannerShow(); }, "AdvertBannerShow()"},
      {[&] { plat.AdvertBannerHide(); }, "AdvertBannerHide()"},
      {[&] { plat.AdvertInterstitialShow("Eliminate"); },
       "AdvertInterstitialShow(String \"Eliminate\")"},
      {[&] { plat.AdvertInterstitialIsReady("GameOver"); },
       "AdvertInterstitialIsReady(String \"GameOver\")"},
      {[&] { plat.AdvertRewardShow("Revive", "Revive"); },
       "AdvertRewardShow(String \"Revive\", String \"Revive\")"},
      {[&] { plat.AdvertRewardIsReady("Revive"); }, "AdvertRewardIsReady(String \"Revive\")"},
      {[&] { plat.AdvertRewardBadgeCheck("Revive", {"Revive"}); },
       "AdvertRewardBadgeCheck(String \"Revive\", String[] [\"Revive\"])"},
      {[&] { plat.AdvertRewardBadgeCheck("", {}); },
       "AdvertRewardBadgeCheck(String \"\", String[] [])"},
      {[&] { plat.AppGameExit(); }, "AppGameExit()"},
      {[&] { plat.AppSplashClose(); }, "AppSplashClose()"},
      {[&] { plat.AppStar(); }, "AppStar()"},
      {[&] { plat.AppShare("Dribo \xF0\x9F\x8E\xAF", "caf\xC3\xA9\0 120\xEF\xBC\x8C"s); },
       "AppShare(String \"Dribo \\u{1F3AF}\", String \"caf\\u{E9}\\u{0} 120\\u{FF0C}\")"},
      {[&] { plat.AnalysisLog("Game", "LevelStart", "", -1, false); },
       "AnalysisLog(String \"Game\", String \"LevelStart\", String \"\", long -1, boolean false)"},
      {[&] { plat.AnalysisLog("Game", "LevelEnd", "x", 9007199254740993, true); },
       "AnalysisLog(String \"Game\", String \"LevelEnd\", String \"x\", long 9007199254740993, "
       "boolean true)"},
      {[&] { plat.SocialRankUpload("", 120); }, "SocialRankUpload(String \"\", int 120)"},
      {[&] { plat.SocialRankUpload("weekly", -2147483647 - 1); },
       "SocialRankUpload(String \"weekly\", int -2147483648)"},
      {[&] { plat.SocialRankOpen(""); }, "SocialRankOpen(String \"\")"},
  };
  std::string expected;
  for (const Case& c : cases) {
    c.request();
    // Puts a newline before each line except the first, so the text has the same shape as Taken()
    // and one comparison checks the order as well as the content.
    expected += (expected.empty() ? "" : "\n") + std::string(c.received);
  }
  EXPECT_EQ(Taken(), expected);
}

TEST_F(KorvaPlatAndroidTest, TheThreeQuestionsReturnWhatJavaAnswers) {
  KorvaPlatAndroid plat;
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    // The reward answer is the opposite of the other two, so a result read from the neighbouring
    // method would show in one of the checks below.
    KorvaUtil::Android().CallStatic("SetResults", answer, !answer, answer);
    EXPECT_EQ(plat.AdvertInterstitialIsReady("Eliminate"), answer);
    EXPECT_EQ(plat.AdvertRewardIsReady("Revive"), !answer);
    EXPECT_EQ(plat.SocialRankOpen(""), answer);
  }
}

TEST_F(KorvaPlatAndroidTest, TheClassIsLookedUpOnceForTheWholeProcess) {
  RunFor(0.1f);  // the shell's first frame: the bridge registers and starts the host SDK
  KorvaPlatAndroid plat;
  plat.AppStar();
  plat.AppStar();
  KorvaBridge::AnalysisLvlStart();
  // Requests went through two platform objects, the shell's own and the local one, yet the class
  // was looked up a single time, so the lookup does not belong to an object.
  EXPECT_EQ(TestJvm().lookups[KorvaUtil::ClassName()], 1);
}

TEST_F(KorvaPlatAndroidTest, AMissingClassMethodOrNativeFailsWithItsName) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* named;
  };
  engine::java::JavaVm& vm = engine::java::CurrentJavaVm();
  const Case cases[] = {
      {"class", [&] { KorvaUtil::FindBridgeClass(vm, "com/nowhere/app_module_core/KorvaBridge"); },
       "com/nowhere/app_module_core/KorvaBridge"},
      {"natives", [&] { KorvaUtil::FindBridgeClass(vm, "bridgetest/NoNatives"); },
       "nativeSendMessage"},
      {"method", [] { KorvaUtil::Android().CallStatic("AdvertVideoShow", "Revive"); },
       "AdvertVideoShow(Ljava/lang/String;)V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      // Reached only if the call did not throw; the failure is recorded and the loop still goes on
      // to the remaining cases.
      ADD_FAILURE() << "no failure";
    } catch (const JavaError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
    // A pending Java exception would disturb the JNI calls of the next case, so it must be cleared
    // by the time the C++ error arrives.
    EXPECT_FALSE(engine::java::CurrentJavaVm().Env()->ExceptionCheck());
  }
}

TEST_F(KorvaPlatAndroidTest, AJavaFailureReachesTheCallerAndTheNextCallWorks) {
  RunFor(0.1f);  // the bridge registers itself in the shell's first frame
  // Throws away what the first frame recorded, such as the start of the host SDK, so that the
  // final comparison sees the two analysis calls alone.
  Taken();
  KorvaUtil::Android().CallStatic("ThrowNext", "AnalysisLog", "analytics down \xF0\x9F\x98\x80");
  try {
    KorvaBridge::AnalysisLvlStart();
    ADD_FAILURE() << "no failure";
  } catch (const JavaError& error) {
    EXPECT_EQ(error.JavaClass(), "java.lang.IllegalStateException");
    EXPECT_EQ(error.JavaMessage(), "analytics down \xF0\x9F\x98\x80");
  }
  EXPECT_FALSE(engine::java::CurrentJavaVm().Env()->ExceptionCheck());
  // ThrowNext affects one call only, so this one succeeds. Both calls are in the record: the Java
  // side notes the request before it throws.
  KorvaBridge::AnalysisLvlEnd();
  EXPECT_EQ(Taken(),
            "AnalysisLog(String \"Game\", String \"LevelStart\", String \"\", long -1, boolean "
            "false)\n"
            "AnalysisLog(String \"Game\", String \"LevelEnd\", String \"\", long -1, boolean "
            "false)");
}

TEST_F(KorvaPlatAndroidTest, AJavaFailureInAGameStepIsLoggedAndTheGameGoesOn) {
  // The application object starts the host SDK in its first frame; that call throws.
  allowErrors = true;
  // Must be set before the first frame, since that frame makes the InitSdk call that is to fail.
  KorvaUtil::Android().CallStatic("ThrowNext", "InitSdk", "no network");
  RunFor(0.1f);
  int logged = 0;
  for (const auto& entry : engine.GetLog().Entries()) {
    if (entry.level == engine::LogLevel::kException &&
        entry.text.find("no network") != std::string::npos) {
      ++logged;
    }
  }
  // A single entry shows that the failed start was logged once and was not tried again during
  // these frames.
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(Taken(), "InitSdk()");
  KorvaBridge::AdvertInterstitialShow("Eliminate");
  RunFor(0.1f);
  EXPECT_EQ(Taken(), "AdvertInterstitialShow(String \"Eliminate\")");
}

}  // namespace
}  // namespace dribo::testing
