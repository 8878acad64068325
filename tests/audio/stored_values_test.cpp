// The game's stored values through the application object: first-run defaults, the best score
// that only ever rises, the sound switch and its mute threshold, volumes stored unclamped, every
// write saved at once under the game's own keys.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/game_app.h"
#include "audio/preference_base.h"
#include "audio/preference_util.h"
#include "audio/storage_dribo.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/platform/memory_preferences_file.h"
#include "engine/platform/platform_support.h"
#include "engine/platform/preferences.h"

namespace dribo {
namespace {

using platform_test::MemoryFile;
using platform_test::MemoryFileState;

/// An engine with the application object on it, its store on a memory medium that counts saves.
class StoredValuesTest : public ::testing::Test {
 protected:
  StoredValuesTest() {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
    engine.GetScene().CreateNode("App")->AddComponent<GameApp>();
    engine.GetScene().BeginPlay();  // creation steps: the application object registers itself
    Store().SetFile(MemoryFile(medium));
  }

  engine::Preferences& Store() { return engine.Get<engine::Preferences>(); }

  /// What a restarted game would read from the medium.
  nlohmann::json Saved() const { return nlohmann::json::parse(medium.bytes.value_or("{}")); }

  /// Puts `text` on the medium as if an earlier run had saved it.
  void StoredBefore(std::string text) {
    medium.bytes = std::move(text);
    Store().SetFile(MemoryFile(medium));
  }

  MemoryFileState medium;  // outlives the engine, whose store refers to it
  engine::Engine engine;
};

TEST_F(StoredValuesTest, FirstRunReadsVolumesAsOneAndBestAsZeroWithoutWriting) {
  EXPECT_EQ(PreferenceUtil::GetSoundVol(), 1.0f);
  EXPECT_EQ(PreferenceUtil::GetMusicVol(), 1.0f);
  EXPECT_EQ(StorageDribo::GetScoreBest(), 0);
  EXPECT_FALSE(PreferenceUtil::GetSoundMute());
  EXPECT_EQ(PreferenceUtil::GetSoundVol(0.25f), 0.25f);  // the caller's default when absent
  EXPECT_EQ(medium.replaces, 0);
  EXPECT_FALSE(medium.bytes.has_value());
}

TEST_F(StoredValuesTest, BestScoreIsWrittenAndSavedOnlyWhenItRises) {
  struct Step {
    int value;
    int best;      // stored afterwards
    int replaces;  // saves so far
  };
  const Step steps[] = {
      {0, 0, 0},                     // equal to the first-run best: nothing written
      {-5, 0, 0},                    // lower: nothing
      {120, 120, 1}, {120, 120, 1},  // the stored best itself
      {119, 120, 1}, {121, 121, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.value);
    StorageDribo::SetScoreBest(step.value);
    EXPECT_EQ(StorageDribo::GetScoreBest(), step.best);
    EXPECT_EQ(medium.replaces, step.replaces);
  }
  EXPECT_EQ(Saved().at("DriboScoreBest"), 121);
}

TEST_F(StoredValuesTest, SoundSwitchStoresZeroOrOneWhateverWasThere) {
  const float before[] = {0.3f, 0.0f, 1.0f, 2.5f, -1.0f};
  for (float volume : before) {
    SCOPED_TRACE(volume);
    PreferenceUtil::SetSoundVol(volume);
    PreferenceUtil::SetSoundMute(false);
    EXPECT_EQ(PreferenceUtil::GetSoundVol(), 1.0f);
    EXPECT_FALSE(PreferenceUtil::GetSoundMute());
    PreferenceUtil::SetSoundMute(true);
    EXPECT_EQ(PreferenceUtil::GetSoundVol(), 0.0f);
    EXPECT_TRUE(PreferenceUtil::GetSoundMute());
  }
  EXPECT_EQ(Saved().at("SoundVol"), 0.0);
}

TEST_F(StoredValuesTest, SoundCountsAsMutedBelowOneHundredth) {
  struct Case {
    float volume;
    bool muted;
  };
  const Case cases[] = {{0.0f, true},  {0.005f, true}, {0.0099f, true}, {0.01f, false},
                        {0.5f, false}, {1.0f, false},  {-0.5f, true},   {1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    PreferenceUtil::SetSoundVol(c.volume);
    EXPECT_EQ(PreferenceUtil::GetSoundMute(), c.muted);
  }
}

TEST_F(StoredValuesTest, VolumesOutsideZeroToOneStayAsTheyAreAcrossARestart) {
  PreferenceUtil::SetSoundVol(1.7f);
  EXPECT_EQ(PreferenceUtil::GetSoundVol(), 1.7f);
  EXPECT_EQ(Saved().at("SoundVol").get<float>(), 1.7f);
  PreferenceUtil::SetSoundVol(-0.2f);
  StoredBefore(*medium.bytes);  // a fresh read of what was saved
  EXPECT_EQ(PreferenceUtil::GetSoundVol(), -0.2f);
}

TEST_F(StoredValuesTest, EveryWriteIsSavedBeforeItReturnsUnderTheGamesKeys) {
  PreferenceUtil::SetSoundVol(0.5f);
  EXPECT_EQ(medium.replaces, 1);
  StorageDribo::SetScoreBest(30);
  EXPECT_EQ(medium.replaces, 2);
  PreferenceBase::PutInt("other", 4);
  PreferenceBase::PutFloat("ratio", 0.75f);
  EXPECT_EQ(medium.replaces, 4);

  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved, (nlohmann::json{
                       {"SoundVol", 0.5}, {"DriboScoreBest", 30}, {"other", 4}, {"ratio", 0.75}}));
}

TEST_F(StoredValuesTest, ValuesOfAnEarlierRunAreReadAndAMusicVolumeIsOnlyRead) {
  StoredBefore(R"({"SoundVol": 0.005, "MusicVol": 0.4, "DriboScoreBest": 880})");

  EXPECT_EQ(PreferenceUtil::GetMusicVol(), 0.4f);
  EXPECT_TRUE(PreferenceUtil::GetSoundMute());
  EXPECT_EQ(StorageDribo::GetScoreBest(), 880);
  StorageDribo::SetScoreBest(500);
  EXPECT_EQ(medium.replaces, 0);
}

TEST_F(StoredValuesTest, ANumberOfTheOtherKindReadsAsTheKindAskedForAndAWriteStoresItsOwn) {
  StoredBefore(R"({"SoundVol": 0, "DriboScoreBest": 50.0})");

  EXPECT_EQ(PreferenceUtil::GetSoundVol(), 0.0f);  // integer 0: stored off, still off
  EXPECT_TRUE(PreferenceUtil::GetSoundMute());
  EXPECT_EQ(StorageDribo::GetScoreBest(), 50);
  StorageDribo::SetScoreBest(10);  // below the best: nothing changes
  EXPECT_EQ(StorageDribo::GetScoreBest(), 50);
  StorageDribo::SetScoreBest(60);
  EXPECT_EQ(StorageDribo::GetScoreBest(), 60);
  EXPECT_TRUE(Saved().at("DriboScoreBest").is_number_integer());
  EXPECT_TRUE(Saved().at("SoundVol").is_number_integer());  // untouched values keep their kind
}

TEST_F(StoredValuesTest, AWriteThatCannotBeSavedLogsOneErrorAndLastsForThisRun) {
  medium.failReplace = true;
  StorageDribo::SetScoreBest(75);

  EXPECT_EQ(StorageDribo::GetScoreBest(), 75);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 1);
}

TEST(StoredValuesOnDiskTest, TheValuesComeBackInTheNextRunFromTheUsersDataFolder) {
  // Each test process has a data folder of its own (see test_data_home.cpp).
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    engine::Engine engine;
    engine.GetLog().SetEcho(false);
    engine.GetScene().CreateNode("App")->AddComponent<GameApp>();
    engine.GetScene().BeginPlay();
    if (run == 0) {
      EXPECT_EQ(StorageDribo::GetScoreBest(), 0);
      StorageDribo::SetScoreBest(120);
      PreferenceUtil::SetSoundMute(true);
    } else {
      EXPECT_EQ(StorageDribo::GetScoreBest(), 120);
      EXPECT_TRUE(PreferenceUtil::GetSoundMute());
    }
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(engine::Preferences::DefaultPath()));
}

}  // namespace
}  // namespace dribo
