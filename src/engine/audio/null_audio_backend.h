// NullAudioBackend: the silent backend of headless runs. It opens no device, yet reads each WAV
// file for its length and reports a voice as playing for exactly that long, measured on the
// engine's real (unscaled) time, so runs at a fixed frame time are repeatable. Pitch is ignored,
// as it is by the SDL_mixer backend.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/channel_table.h"

namespace engine {

class Time;

class NullAudioBackend final : public AudioBackend {
 public:
  /// `time` is the clock voices are timed on; it must outlive the backend.
  explicit NullAudioBackend(const Time& time);

  std::string_view Name() const override { return "silent"; }
  std::unique_ptr<ClipSamples> Load(const std::string& file, std::string& error) override;
  int Play(VoiceId voice, const ClipSamples& samples, bool loop, float volume,
           std::string& error) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void Stop(Voice voice) override;
  void StopVoicesOf(const ClipSamples& samples) override;
  int ChannelCount() const override { return channels_.Count(); }

  /// How many voices sound now.
  int SoundingCount() const;

 private:
  struct Playback {
    const ClipSamples* samples = nullptr;  // only compared, never read
    double start = 0.0;                    // real seconds
    double length = 0.0;
    bool loop = false;
  };

  bool Sounds(int channel) const;

  const Time& time_;
  ChannelTable channels_;
  std::vector<Playback> playbacks_;  // one per channel
};

}  // namespace engine
