// Helpers shared by the audio tests: an engine fixture whose assets folder is a fresh temporary
// folder, WAV files of exact lengths written into it, and a backend that records what it is asked
// to play while a silent backend does the timing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/channel_table.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/core_support.h"
#include "synth/wav_file.h"

namespace audio_test {

inline constexpr int kRate = 44100;

/// Writes a silent WAV of `samples` frames at kRate to `file`, making its folder.
inline void WriteSilentWav(const std::filesystem::path& file, int samples) {
  std::filesystem::create_directories(file.parent_path());
  const std::vector<float> silence(static_cast<size_t>(samples), 0.0f);
  std::string error;
  ASSERT_TRUE(dribo::synth::WriteWav(file.string(), silence, kRate, error)) << error;
}

/// Forwards to a silent backend and records every play and volume change.
class SpyBackend : public engine::AudioBackend {
 public:
  struct Started {
    engine::Voice voice;
    bool loop;
    float volume;  // updated by SetVolume
  };

  explicit SpyBackend(const engine::Time& time) : inner_(time) {}

  std::string_view Name() const override { return "spy"; }
  std::unique_ptr<engine::ClipSamples> Load(const std::string& file, std::string& error) override {
    ++loads;
    return inner_.Load(file, error);
  }
  int Play(engine::VoiceId voice, const engine::ClipSamples& samples, bool loop, float volume,
           std::string& error) override {
    const int channel = inner_.Play(voice, samples, loop, volume, error);
    started.push_back({{voice, channel}, loop, volume});
    return channel;
  }
  bool IsPlaying(engine::Voice voice) const override { return inner_.IsPlaying(voice); }
  void SetVolume(engine::Voice voice, float volume) override {
    for (Started& s : started) {
      if (s.voice.id == voice.id && inner_.IsPlaying(voice)) s.volume = volume;
    }
  }
  void Stop(engine::Voice voice) override { inner_.Stop(voice); }
  void StopVoicesOf(const engine::ClipSamples& samples) override { inner_.StopVoicesOf(samples); }
  int ChannelCount() const override { return inner_.ChannelCount(); }

  int SoundingCount() const { return inner_.SoundingCount(); }
  /// The volume of the most recent play.
  float LastVolume() const { return started.empty() ? -1.0f : started.back().volume; }

  std::vector<Started> started;
  int loads = 0;

 private:
  engine::NullAudioBackend inner_;
};

/// The running test's name as one folder name (parameterised names carry a slash).
inline std::string FolderSafeTestName() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

/// A running engine (quiet, capturing log) whose Audio reads from an empty temporary assets folder.
class AudioTest : public core_test::EngineTest {
 protected:
  AudioTest()
      : root(std::filesystem::temp_directory_path() /
             ("dribo-audio-" + std::to_string(::getpid()) + "-" + FolderSafeTestName())) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    audio.SetAssetsRoot(root.string());
    eng.Frame(0.0f);  // the scene plays: sources made from here on are enabled at once
  }
  ~AudioTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  /// The file a resource path stands for.
  std::filesystem::path FileOf(const std::string& path) const { return root / (path + ".wav"); }

  /// Writes a silent WAV of `samples` frames at kRate for `path` ("Sounds/x").
  void WriteClip(const std::string& path, int samples) { WriteSilentWav(FileOf(path), samples); }

  /// Writes and loads a clip of `seconds` (rounded to whole samples).
  engine::AudioClip MakeClip(const std::string& path, double seconds) {
    WriteClip(path, static_cast<int>(seconds * kRate + 0.5));
    return audio.LoadClip(path);
  }

  /// A source with `clip` on a new root node.
  engine::AudioSource* AddSource(const engine::AudioClip& clip, const char* name = "source") {
    auto* source = scene.CreateNode(name)->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    return source;
  }

  /// Replaces the backend with a spy and returns it.
  SpyBackend& UseSpy() {
    auto spy = std::make_unique<SpyBackend>(eng.GetTime());
    SpyBackend& result = *spy;
    audio.SetBackend(std::move(spy));
    return result;
  }

  /// Plays `clip` on three times as many sources as a backend starts with channels and checks that
  /// all of them sound, then that a channel freed by one of them is reused without disturbing the
  /// rest. Returns the sources (the fourth one stopped, an extra one playing).
  std::vector<engine::AudioSource*> PlayOverlapping(const engine::AudioClip& clip) {
    constexpr int kSources = 3 * engine::ChannelTable::kInitialChannels;
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < kSources; ++i) {
      sources.push_back(AddSource(clip));
      sources.back()->Play();
    }
    engine::AudioBackend& backend = audio.Backend();
    EXPECT_GE(backend.ChannelCount(), kSources);
    for (engine::AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());

    const int channels = backend.ChannelCount();
    sources[3]->Stop();
    AddSource(clip, "late")->Play();
    EXPECT_EQ(backend.ChannelCount(), channels);
    for (int i = 0; i < kSources; ++i) {
      EXPECT_EQ(sources[static_cast<size_t>(i)]->IsPlaying(), i != 3) << "source " << i;
    }
    return sources;
  }

  std::filesystem::path root;
  engine::Audio& audio = eng.Get<engine::Audio>();
};

}  // namespace audio_test
