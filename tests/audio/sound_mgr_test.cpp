// The sound manager on the real shell with the silent backend: stored volumes read at creation,
// clamping, the growing pool, delayed plays on game time, music restarts and the missing clip.
#include "audio/sound_mgr.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/preference_util.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "scene/sound_names.h"
#include "support/shell_fixture.h"
#include "ui/res_assets.h"

namespace dribo {
namespace {

// Drives the sound manager through its static functions on the real shell and reads back volumes,
// sources and playback positions. Static state outlives a test, so the fixture resets the global
// volume and the listeners to keep one test from reaching into the next. The frame run by Start
// reads the stored volumes and fills the source pool, so a test that needs another stored value
// writes it first. Sounds move on only when frames run, so plays made without a frame between them
// overlap.
class SoundMgrTest : public testing::ShellFixture {
 protected:
  SoundMgrTest() {
    SoundMgr::SetGlobalVol(1.0f);
    SoundMgr::OnMusicVolChangeCB = nullptr;
    SoundMgr::OnSoundVolChangeCB = nullptr;
  }
  ~SoundMgrTest() override {
    // A listener may refer to locals of the test that set it, and those are gone by now.
    SoundMgr::OnMusicVolChangeCB = nullptr;
    SoundMgr::OnSoundVolChangeCB = nullptr;
  }

  void Start() { engine.Frame(testing::kShellFrame); }
  engine::AudioClip Clip(const scene::SoundAsset& asset) {
    return engine.Get<engine::Audio>().LoadClip(asset.path);
  }
  /// The sources the shell's scene data has the manager make up front.
  std::size_t Prefilled() const {
    return static_cast<std::size_t>(shell.sound->GetComponent<SoundMgr>()->count);
  }
  static int Playing() {
    int n = 0;
    for (const auto& ref : SoundMgr::sPlayer2D()) n += ref && ref->IsPlaying() ? 1 : 0;
    return n;
  }
};

TEST_F(SoundMgrTest, StoredSoundOffMutesEveryPlay) {
  engine.Get<engine::Preferences>().SetFloat("SoundVol", 0.0f);
  Start();
  EXPECT_TRUE(SoundMgr::MuteSound());
  SoundMgr::SoundPlay2D(Clip(scene::kSoundHit));
  // The first play on an idle pool takes the first source. Muting does not skip the play: the
  // source runs at volume 0.
  const engine::AudioSource& used = *SoundMgr::sPlayer2D().front();
  EXPECT_TRUE(used.IsPlaying());
  EXPECT_EQ(used.Volume(), 0.0f);
}

TEST_F(SoundMgrTest, FirstRunReadsFullVolumesAndFillsThePool) {
  Start();
  EXPECT_EQ(SoundMgr::Instance(), shell.sound->GetComponent<SoundMgr>());
  EXPECT_EQ(SoundMgr::SoundVol(), 1.0f);
  EXPECT_EQ(SoundMgr::MusicVol(), 1.0f);
  EXPECT_GE(Prefilled(), 5u) << "at least the manager's own default";
  EXPECT_EQ(SoundMgr::sPlayer2D().size(), Prefilled());
  EXPECT_EQ(SoundMgr::sMusic2D(), nullptr);
}

TEST_F(SoundMgrTest, VolumesAreClampedAndCombinedWithTheGlobalOne) {
  Start();
  struct Case {
    float set;
    float stored;
  };
  // The order matters: 0.4 comes last and stays set, so the global volume of 0.5 below gives 0.4 *
  // 0.5 = 0.2.
  for (const Case& c : {Case{1.7f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.4f, 0.4f}}) {
    SCOPED_TRACE(c.set);
    SoundMgr::SetSoundVol(c.set);
    SoundMgr::SetMusicVol(c.set);
    EXPECT_EQ(SoundMgr::SoundVol(), c.stored);
    EXPECT_EQ(SoundMgr::MusicVol(), c.stored);
  }
  SoundMgr::SetGlobalVol(0.5f);
  EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0.2f);
  EXPECT_FLOAT_EQ(SoundMgr::MusicVol(), 0.2f);
  EXPECT_EQ(PreferenceUtil::GetSoundVol(1.0f), 1.0f) << "volumes are not written back";
}

TEST_F(SoundMgrTest, OverlappingSoundsGrowThePoolOnceAndReuseIt) {
  Start();
  const engine::AudioClip clip = Clip(scene::kSoundGameOver);
  const std::size_t more = Prefilled() + 1;  // one more than the pool was filled with
  // No frame passes between the plays, so none ends early and frees its source: with 5 sources
  // filled, the sixth play has to add one.
  for (std::size_t i = 0; i < more; ++i) SoundMgr::SoundPlay2D(clip);
  EXPECT_EQ(SoundMgr::sPlayer2D().size(), more);
  EXPECT_EQ(Playing(), static_cast<int>(more));

  RunFor(clip.Length() + 0.1f);
  EXPECT_EQ(Playing(), 0);
  for (std::size_t i = 0; i < more; ++i) SoundMgr::SoundPlay2D(clip);
  EXPECT_EQ(SoundMgr::sPlayer2D().size(), more) << "idle sources are reused";
}

TEST_F(SoundMgrTest, VolumeChangeReachesPlayingSourcesAndTellsTheListener) {
  Start();
  std::vector<SoundType> told;
  SoundMgr::OnSoundVolChangeCB = [&](SoundType t) { told.push_back(t); };
  SoundMgr::SoundPlay2D(Clip(scene::kSoundGameOver));
  SoundMgr::SetSoundVol(0.3f);
  // The one sound runs on the first source while the last stays idle, which needs a pool of at
  // least two.
  EXPECT_FLOAT_EQ(SoundMgr::sPlayer2D().front()->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(SoundMgr::sPlayer2D().back()->Volume(), 1.0f) << "idle: at its next play";
  EXPECT_EQ(told, std::vector<SoundType>{SoundType::Sound});
}

TEST_F(SoundMgrTest, FailingVolumeListenerIsLoggedAndTheChangeStands) {
  allowErrors = true;  // the listener's failure is logged
  Start();
  SoundMgr::OnMusicVolChangeCB = [](SoundType) { throw std::runtime_error("listener broke"); };
  SoundMgr::SetMusicVol(0.25f);
  EXPECT_EQ(SoundMgr::MusicVol(), 0.25f);
  // Stops the test on an empty log, where reading the last entry below would be undefined.
  ASSERT_EQ(LogCount(engine::LogLevel::kError), 1);
  EXPECT_NE(engine.GetLog().Entries().back().text.find("listener broke"), std::string::npos);
}

TEST_F(SoundMgrTest, DelayedPlayWaitsForGameTime) {
  Start();
  const engine::AudioClip clip = Clip(scene::kSoundWarning);
  SoundMgr::SoundPlayDelay(clip, 0.0f);
  EXPECT_EQ(Playing(), 1) << "no delay: at once";
  // Lets the first sound end, so that Playing counts just the delayed one from here on.
  RunFor(clip.Length() + 0.1f);

  engine.GetTime().SetTimeScale(0.0f);
  SoundMgr::SoundPlayDelay(clip, 0.2f);
  RunFor(1.0f);
  EXPECT_EQ(Playing(), 0) << "paused game: the sound waits";
  engine.GetTime().SetTimeScale(1.0f);
  // Game time since the delayed call is now about 0.15 s, short of 0.2 s; the next run brings it
  // to about 0.25 s. Had the paused second counted, the sound would be playing already.
  RunFor(0.15f);
  EXPECT_EQ(Playing(), 0);
  RunFor(0.1f);
  EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundMgrTest, MusicRestartsOnlyWhenAsked) {
  Start();
  const engine::AudioClip song = Clip(scene::kSoundGameOver);
  SoundMgr::MusicPlay(false, song);
  ASSERT_TRUE(SoundMgr::isMusicPlaying());
  RunFor(0.5f);
  const float into = SoundMgr::sMusic2D()->PlaybackTime();
  EXPECT_GT(into, 0.4f);

  // No frame has run since the position was read, so an untouched source shows exactly the same
  // value.
  SoundMgr::MusicPlay(false, song);
  EXPECT_EQ(SoundMgr::sMusic2D()->PlaybackTime(), into) << "same clip playing: left alone";
  SoundMgr::MusicPlay(true, song);
  EXPECT_EQ(SoundMgr::sMusic2D()->PlaybackTime(), 0.0f) << "reset: from the start";

  SoundMgr::MusicClear();
  EXPECT_FALSE(SoundMgr::isMusicPlaying());
  // Clearing unloads the clip but leaves the music source in place, so it can still be read here.
  EXPECT_FALSE(SoundMgr::sMusic2D()->Clip().IsLoaded());
  SoundMgr::MusicPlay(false, song);
  EXPECT_TRUE(SoundMgr::isMusicPlaying()) << "stopped: plays again";
}

TEST_F(SoundMgrTest, MissingClipIsNoneWithOneErrorLine) {
  allowErrors = true;  // the error line this test counts
  Start();
  EXPECT_FALSE(SoundMgr::GetAudioClip("Sounds/sNowhere"));
  int errors = 0;
  for (const auto& entry : engine.GetLog().Entries()) {
    if (entry.level != engine::LogLevel::kError) continue;
    ++errors;
    EXPECT_EQ(entry.text, "AudioManager GetAudioClip error: Sounds/sNowhereis not AudioClip ! ");
  }
  EXPECT_EQ(errors, 1);
  // Placed after the count, so log lines from this call by name do not enter it.
  SoundMgr::MusicPlay(false, std::string("Sounds/sNowhere"));
  EXPECT_FALSE(SoundMgr::isMusicPlaying());
}

TEST_F(SoundMgrTest, SecondManagerRemovesItsOwnNode) {
  engine::Node* extra = engine.GetScene().CreateNode("SecondSound");
  // Added before the first frame, so the shell's manager has to win although both are present when
  // it runs. The unchanged pool size below shows that the extra one leaves no sources behind.
  extra->AddComponent<SoundMgr>();
  engine::Ref<engine::Node> extraRef = extra;
  Start();
  // One more frame, so the removal has taken effect before the reference is checked.
  engine.Frame(testing::kShellFrame);
  EXPECT_FALSE(extraRef);
  EXPECT_EQ(SoundMgr::Instance(), shell.sound->GetComponent<SoundMgr>());
  EXPECT_EQ(SoundMgr::sPlayer2D().size(), Prefilled());
}

}  // namespace
}  // namespace dribo
