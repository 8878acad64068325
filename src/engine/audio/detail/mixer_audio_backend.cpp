/*
 * Plays decoded WAV chunks through SDL_mixer's call table. OpenMixerBackend() loads the table,
 * checks that no device is open, starts SDL's audio subsystem and opens the device; the backend
 * then owns both and shuts them down. ChannelTable knows which voice owns a channel and the mixer
 * knows whether it still sounds, so IsPlaying() asks both.
 */
#include "engine/audio/detail/mixer_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/channel_table.h"
#include "engine/audio/detail/mixer_library.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkBytes = 1024;

// Rounds to the mixer's integer scale: with MIX_MAX_VOLUME at 128, 0.5 becomes 64. The clamp also
// matters because Mix_Volume takes a negative value as a query and sets nothing.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerSamples final : public ClipSamples {
 public:
  MixerSamples(const MixerCalls& mix, Mix_Chunk* chunk, double lengthSeconds)
      : ClipSamples(lengthSeconds), mix_(mix), chunk_(chunk) {}
  // Freeing a chunk also halts every channel that still plays it.
  ~MixerSamples() override { mix_.freeChunk(chunk_); }
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  const MixerCalls& mix_;  // the backend's, which outlives its samples
  Mix_Chunk* chunk_;
};

class MixerAudioBackend final : public AudioBackend {
 public:
  explicit MixerAudioBackend(std::shared_ptr<const MixerCalls> mix) : mix_(std::move(mix)) {
    // The mixer needs as many channels as the table counts before the first Claim().
    mix_->allocateChannels(channels_.Count());
  }
  ~MixerAudioBackend() override {
    // Minus one halts all channels, which comes before the device closes.
    mix_->haltChannel(-1);
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view Name() const override { return "SDL_mixer"; }

  std::unique_ptr<ClipSamples> Load(const std::string& file, std::string& error) override {
    // The final 1 hands the stream to the mixer, which closes it even when loading fails.
    Mix_Chunk* chunk = mix_->loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (chunk == nullptr) {
      error = SDL_GetError();
      return nullptr;
    }
    // The chunk is already converted to the device's format; its length follows from that.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    mix_->querySpec(&frequency, &format, &channels);
    // Stereo 16-bit sound takes 2 x 2 = 4 bytes a frame, so 176400 bytes at 44100 Hz last 1
    // second.
    const double frameBytes =
        static_cast<double>(channels) * static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8);
    const double length =
        frequency > 0 && frameBytes > 0.0 ? chunk->alen / frameBytes / frequency : 0.0;
    return std::make_unique<MixerSamples>(*mix_, chunk, length);
  }

  int Play(VoiceId voice, const ClipSamples& samples, bool loop, float volume,
           std::string& error) override {
    // Growth counts as done only when the mixer reports the full number asked for, which keeps it
    // and the table the same size.
    const int channel = channels_.Claim(
        voice, [this](int c) { return mix_->playing(c) != 0; },
        [this](int count) { return mix_->allocateChannels(count) == count; });
    if (channel < 0) {
      error = "no mixer channel could be made";
      return -1;
    }
    // Set before the sound starts, because a reused channel still has its previous voice's volume.
    mix_->volume(channel, MixerVolume(volume));
    const auto& mixer = static_cast<const MixerSamples&>(samples);
    if (mix_->playChannelTimed(channel, mixer.Chunk(), loop ? -1 : 0, -1) < 0) {
      error = SDL_GetError();
      // Claim() has already recorded the voice as owner, so a failed start must give the channel
      // back.
      channels_.Release(channel);
      return -1;
    }
    return channel;
  }

  bool IsPlaying(Voice voice) const override {
    // Ownership is needed too: a reused channel may be sounding for a later voice.
    return channels_.Owns(voice) && mix_->playing(voice.channel) != 0;
  }

  void SetVolume(Voice voice, float volume) override {
    if (IsPlaying(voice)) mix_->volume(voice.channel, MixerVolume(volume));
  }

  void Stop(Voice voice) override {
    if (!channels_.Owns(voice)) return;
    mix_->haltChannel(voice.channel);
    channels_.Release(voice.channel);
  }

  void StopVoicesOf(const ClipSamples& samples) override {
    const auto& mixer = static_cast<const MixerSamples&>(samples);
    for (int channel = 0; channel < channels_.Count(); ++channel) {
      // The mixer can still name the last chunk of a channel that has finished, so idle channels
      // are skipped first.
      if (mix_->playing(channel) == 0 || mix_->getChunk(channel) != mixer.Chunk()) continue;
      mix_->haltChannel(channel);
      channels_.Release(channel);
    }
  }

  int ChannelCount() const override { return channels_.Count(); }

 private:
  std::shared_ptr<const MixerCalls> mix_;
  ChannelTable channels_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(const std::string& library, std::string& error) {
  std::shared_ptr<const MixerCalls> mix = LoadMixer(library, error);
  if (!mix) return nullptr;
  // Mix_QuerySpec returns 0 while no device is open, otherwise how often it was opened.
  if (mix->querySpec(nullptr, nullptr, nullptr) != 0) {
    error = "the sound device is already open in this process";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (mix->openAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kChunkBytes) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerAudioBackend>(std::move(mix));
}

}  // namespace engine
