// The host's answers through the native entry, sent from a Java thread as a phone's SDK sends
// them: each runs its callback on the main thread after the next frame and never on the Java
// thread; only the bridge's node and its five answers are taken, anything else costs one log
// line and does nothing; long, odd or missing texts are safe, and the host can ask the game to end.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "bridge/korva_bridge.h"
#include "bridge/korva_util.h"
#include "engine/core/scene.h"
#include "java_bridge_fixture.h"
#include "scene/scene_names.h"

namespace dribo::testing {
namespace {

class KorvaHostAnswersTest : public JavaBridgeFixture {
 protected:
  void SetUp() override {
    JavaBridgeFixture::SetUp();
    RunFor(0.1f);  // the shell's start-up steps
    Taken();
    engine.GetLog().ClearEntries();
    KorvaBridge::HomeResumeCB = Recorder("home");
    KorvaBridge::AdvertRewardNoFill = Recorder("no-fill");
    KorvaBridge::AdvertRewardShow("Revive", "Revive", Recorder("reward"), Recorder("closed"));
    KorvaBridge::AdvertInterstitialShow("Eliminate", Recorder("interstitial"));
    Taken();
  }

  /// A callback that notes its name and whether it ran on the main thread.
  KorvaCallback Recorder(std::string name) {
    return [this, name] {
      ran.push_back(name +
                    (std::this_thread::get_id() == mainThread ? "" : " (off the main thread)"));
    };
  }

  /// Sends `methods` with `msg` to `node` from a Java thread and waits for that thread to end.
  static void SendFromJava(const std::string& node, const std::vector<std::string>& methods,
                           const std::string& msg = "") {
    KorvaUtil::Android().CallStatic("SendFromThread", node, methods, msg);
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const auto& entry : engine.GetLog().Entries()) lines.push_back(entry.text);
    return lines;
  }

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> ran;
};

TEST_F(KorvaHostAnswersTest, TheFiveAnswersRunOnTheMainThreadAfterTheNextFrame) {
  SendFromJava(scene::kBridgeNode,
               {"OnAppResumeFromHome", "OnAdvertRewardNoFill", "OnAdvertRewardOk",
                "OnAdvertRewardClose", "OnAdvertInterstitialOk"});
  EXPECT_EQ(ran, std::vector<std::string>{});  // posted, not run
  engine.Frame(kShellFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"home", "no-fill", "reward", "closed", "interstitial"}));
  EXPECT_EQ(LogCount(engine::LogLevel::kError) + LogCount(engine::LogLevel::kWarning), 0);

  // The reward callbacks stay set; the interstitial's ran once and is gone.
  ran.clear();
  SendFromJava(scene::kBridgeNode, {"OnAdvertRewardOk", "OnAdvertInterstitialOk"});
  engine.Frame(kShellFrame);
  EXPECT_EQ(ran, std::vector<std::string>{"reward"});
}

TEST_F(KorvaHostAnswersTest, AnythingButTheBridgesAnswersIsOneLogLineAndNothingElse) {
  struct Case {
    const char* what;
    std::string node;
    std::string method;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown node", "Launcher", "OnAdvertRewardOk", "to unknown node \"Launcher\""},
      {"empty node", "", "OnAdvertRewardOk", "to unknown node \"\""},
      {"unknown method", scene::kBridgeNode, "Awake", "unknown host answer \"Awake\""},
      {"method of another case", scene::kBridgeNode, "onadvertrewardok", "unknown host answer"},
      {"method with a NUL", scene::kBridgeNode, std::string("OnAdvertRewardOk\0x", 18),
       "unknown host answer \"OnAdvertRewardOk\\x00x\""},
      {"method with an emoji", scene::kBridgeNode, "OnAdvertRewardOk\xF0\x9F\x98\x80",
       "unknown host answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.GetLog().ClearEntries();
    SendFromJava(c.node, {c.method});
    engine.Frame(kShellFrame);
    EXPECT_EQ(ran, std::vector<std::string>{});
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
  }
  // Nulls from Java read as empty texts: an unknown node.
  engine.GetLog().ClearEntries();
  KorvaUtil::Android().CallStatic("SendNulls");
  engine.Frame(kShellFrame);
  EXPECT_EQ(ran, std::vector<std::string>{});
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(KorvaHostAnswersTest, AMegabyteOfTextIsSafe) {
  constexpr std::int32_t kLength = 1 << 20;
  KorvaUtil::Android().CallStatic("SendLong", std::string(scene::kBridgeNode), "OnAdvertRewardOk",
                                  kLength);
  engine.Frame(kShellFrame);
  EXPECT_EQ(ran, std::vector<std::string>{"reward"});

  // A long unknown method name is cut short in its one log line.
  engine.GetLog().ClearEntries();
  std::string longName(kLength, 'x');
  SendFromJava(scene::kBridgeNode, {longName});
  engine.Frame(kShellFrame);
  EXPECT_EQ(ran, std::vector<std::string>{"reward"});
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0].size(), 200u);
  EXPECT_NE(lines[0].find("1048576 bytes"), std::string::npos) << lines[0];
}

TEST_F(KorvaHostAnswersTest, AnswersWithNoApplicationObjectLeftAreDropped) {
  engine.GetScene().Destroy(*shell.app);
  engine.Frame(kShellFrame);
  ASSERT_EQ(GameApp::Instance(), nullptr);
  SendFromJava(scene::kBridgeNode, {"OnAdvertRewardOk"});
  KorvaUtil::Android().CallStatic("ExitFromThread");
  RunFor(0.1f);
  EXPECT_EQ(ran, std::vector<std::string>{});
  EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(KorvaHostAnswersTest, TheHostCanAskTheGameToEnd) {
  KorvaUtil::Android().CallStatic("ExitFromThread");
  EXPECT_FALSE(engine.QuitRequested());
  engine.Frame(kShellFrame);
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace dribo::testing
