// The SDL_mixer backend on SDL's dummy audio driver: the device opens, the game's sounds play and
// end in real time, volumes reach the mixer channels, and sources overlap on more channels than
// the mixer starts with. Without a usable driver the audio stays silent after one warning.
#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "audio_support.h"

namespace audio_test {
namespace {

using engine::LogLevel;

class AudioMixer : public AudioTest {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // plays with no sound card
    ASSERT_TRUE(audio.OpenDevice());
    ASSERT_EQ(audio.Backend().Name(), "SDL_mixer");
  }

  /// Waits up to a few seconds of wall time for `source` to fall silent.
  static bool EndsWithin(const engine::AudioSource& source, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (source.IsPlaying()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

TEST_F(AudioMixer, PlaysAGameSoundUntilItEnds) {
  audio.SetAssetsRoot(engine::Audio::DefaultAssetsRoot());
  const engine::AudioClip shot = audio.LoadClip("Sounds/sShot");
  ASSERT_TRUE(shot);
  EXPECT_NEAR(shot.Length(), 0.09f, 0.005f);

  engine::AudioSource* source = AddSource(shot);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(EndsWithin(*source, std::chrono::seconds(5)));

  source->PlayOneShot(shot);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(EndsWithin(*source, std::chrono::seconds(5)));
}

TEST_F(AudioMixer, StopAndUnloadEndALoopAtOnce) {
  const engine::AudioClip clip = MakeClip("Sounds/loop", 0.2);
  engine::AudioSource* source = AddSource(clip);
  source->SetLoop(true);
  source->Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(source->IsPlaying()) << "a loop plays past its length";
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  clip.UnloadAudioData();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(clip.IsLoaded());
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioMixer, VolumesReachTheMixerChannel) {
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", 1.0));
  source->SetVolume(0.5f);
  source->Play();  // the first free channel: 0
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  source->SetVolume(0.25f);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(AudioMixer, ManyOverlappingSourcesGetMoreMixerChannels) {
  PlayOverlapping(MakeClip("Sounds/clip", 2.0));
  EXPECT_EQ(Mix_AllocateChannels(-1), audio.Backend().ChannelCount());
}

TEST_F(AudioMixer, ASecondDeviceInTheSameProcessIsRefused) {
  engine::Engine other;
  other.GetLog().SetCapture(true);
  other.GetLog().SetEcho(false);
  EXPECT_FALSE(other.Get<engine::Audio>().OpenDevice());
  EXPECT_EQ(other.Get<engine::Audio>().Backend().Name(), "silent");
  EXPECT_EQ(audio.Backend().Name(), "SDL_mixer");
}

// Whatever is missing, the device is refused with one warning and sounds are still timed.
struct MissingDevice {
  const char* what;
  const char* driver;
  std::string library;
  const char* said;  // in the warning
};

class AudioDevice : public ::testing::TestWithParam<MissingDevice> {};

TEST_P(AudioDevice, AudioStaysSilentAfterOneWarning) {
  const MissingDevice& missing = GetParam();
  ::setenv("SDL_AUDIODRIVER", missing.driver, 1);
  engine::Engine eng;
  eng.GetLog().SetCapture(true);
  eng.GetLog().SetEcho(false);
  engine::Audio& audio = eng.Get<engine::Audio>();
  audio.SetAssetsRoot(engine::Audio::DefaultAssetsRoot());
  EXPECT_FALSE(audio.OpenDevice(missing.library));
  EXPECT_EQ(audio.Backend().Name(), "silent");
  ASSERT_EQ(eng.GetLog().Entries().size(), 1u);
  EXPECT_EQ(eng.GetLog().Entries()[0].level, LogLevel::kWarning);
  EXPECT_NE(eng.GetLog().Entries()[0].text.find("no sound device"), std::string::npos);
  EXPECT_NE(eng.GetLog().Entries()[0].text.find(missing.said), std::string::npos)
      << eng.GetLog().Entries()[0].text;

  auto* source = eng.GetScene().CreateNode("source")->AddComponent<engine::AudioSource>();
  source->SetClip(audio.LoadClip("Sounds/sMenu"));
  eng.Frame(0.0f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying()) << "the silent backend still times the sound";
}

INSTANTIATE_TEST_SUITE_P(
    Missing, AudioDevice,
    ::testing::Values(
        MissingDevice{"Driver", "no-such-driver", engine::Audio::DefaultMixerLibrary(), ""},
        MissingDevice{"Library", "dummy", "libdribo-no-such-mixer.so.0", "libdribo-no-such-mixer"},
        // A library that loads but is not SDL_mixer.
        MissingDevice{"Calls", "dummy", "libz.so.1", "has no Mix_"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace audio_test
