#include "engine/audio/detail/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/channel_table.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkBytes = 1024;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerSamples final : public ClipSamples {
 public:
  MixerSamples(Mix_Chunk* chunk, double lengthSeconds)
      : ClipSamples(lengthSeconds), chunk_(chunk) {}
  // Freeing a chunk also halts every channel that still plays it.
  ~MixerSamples() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend() { Mix_AllocateChannels(channels_.Count()); }
  ~MixerAudioBackend() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view Name() const override { return "SDL_mixer"; }

  std::unique_ptr<ClipSamples> Load(const std::string& file, std::string& error) override {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
      error = Mix_GetError();
      return nullptr;
    }
    // The chunk is already converted to the device's format; its length follows from that.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double frameBytes =
        static_cast<double>(channels) * static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8);
    const double length =
        frequency > 0 && frameBytes > 0.0 ? chunk->alen / frameBytes / frequency : 0.0;
    return std::make_unique<MixerSamples>(chunk, length);
  }

  int Play(VoiceId voice, const ClipSamples& samples, bool loop, float volume,
           std::string& error) override {
    const int channel = channels_.Claim(
        voice, [](int c) { return Mix_Playing(c) != 0; },
        [](int count) { return Mix_AllocateChannels(count) == count; });
    if (channel < 0) {
      error = "no mixer channel could be made";
      return -1;
    }
    Mix_Volume(channel, MixerVolume(volume));
    const auto& mixer = static_cast<const MixerSamples&>(samples);
    if (Mix_PlayChannel(channel, mixer.Chunk(), loop ? -1 : 0) < 0) {
      error = Mix_GetError();
      channels_.Release(channel);
      return -1;
    }
    return channel;
  }

  bool IsPlaying(Voice voice) const override {
    return channels_.Owns(voice) && Mix_Playing(voice.channel) != 0;
  }

  void SetVolume(Voice voice, float volume) override {
    if (IsPlaying(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
  }

  void Stop(Voice voice) override {
    if (!channels_.Owns(voice)) return;
    Mix_HaltChannel(voice.channel);
    channels_.Release(voice.channel);
  }

  void StopVoicesOf(const ClipSamples& samples) override {
    const auto& mixer = static_cast<const MixerSamples&>(samples);
    for (int channel = 0; channel < channels_.Count(); ++channel) {
      if (Mix_Playing(channel) == 0 || Mix_GetChunk(channel) != mixer.Chunk()) continue;
      Mix_HaltChannel(channel);
      channels_.Release(channel);
    }
  }

  int ChannelCount() const override { return channels_.Count(); }

 private:
  ChannelTable channels_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
    error = "the sound device is already open in this process";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kChunkBytes) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
