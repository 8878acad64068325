/*
 * Imitates playback with a clock. Each channel has a record of its samples, start time, length and
 * loop flag, and whether it sounds is worked out from these whenever someone asks. The records and
 * the channel table share their indexes, so both must grow together.
 */
#include "engine/audio/null_audio_backend.h"

#include <SDL.h>

#include "engine/core/time.h"

namespace engine {

namespace {

// Silent samples: only the length of the file is kept.
class SilentSamples final : public ClipSamples {
 public:
  explicit SilentSamples(double lengthSeconds) : ClipSamples(lengthSeconds) {}
};

// A voice counts as ended once its length has passed, give or take float rounding of the summed
// frame times, so a clip of exactly N frames ends at the Nth frame.
constexpr double kEndTolerance = 1e-6;

}  // namespace

// Sizing playbacks_ from channels_ relies on channels_ being declared, and so built, first.
NullAudioBackend::NullAudioBackend(const Time& time)
    : time_(time), playbacks_(static_cast<size_t>(channels_.Count())) {}

std::unique_ptr<ClipSamples> NullAudioBackend::Load(const std::string& file, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes) == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // Only the byte count and the format are needed from here on.
  SDL_FreeWAV(buffer);
  const double frameBytes =
      static_cast<double>(spec.channels) * static_cast<double>(SDL_AUDIO_BITSIZE(spec.format) / 8);
  if (spec.freq <= 0 || frameBytes <= 0.0) {
    error = "the file gives no sample rate or sample size";
    return nullptr;
  }
  // For 16-bit mono at 44100 Hz, 88200 bytes give 88200 / 2 / 44100 = 1 second.
  return std::make_unique<SilentSamples>(static_cast<double>(bytes) / frameBytes / spec.freq);
}

bool NullAudioBackend::Sounds(int channel) const {
  const Playback& p = playbacks_[static_cast<size_t>(channel)];
  if (p.samples == nullptr) return false;
  if (p.loop) return true;
  // A 0.5 s clip started at 10.0 has ended at 10.5, and already at 10.4999995 if rounding left the
  // clock short.
  return time_.RealTime() - p.start + kEndTolerance < p.length;
}

int NullAudioBackend::Play(VoiceId voice, const ClipSamples& samples, bool loop, float /*volume*/,
                           std::string& /*error*/) {
  // Claim() returns -1 only when growing fails; this callback always reports success, so the
  // result is a valid index.
  const int channel = channels_.Claim(
      voice, [this](int c) { return Sounds(c); },
      [this](int count) {
        playbacks_.resize(static_cast<size_t>(count));
        return true;
      });
  playbacks_[static_cast<size_t>(channel)] = {&samples, time_.RealTime(), samples.LengthSeconds(),
                                              loop};
  return channel;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
  return channels_.Owns(voice) && Sounds(voice.channel);
}

int NullAudioBackend::SoundingCount() const {
  int count = 0;
  for (int channel = 0; channel < channels_.Count(); ++channel) count += Sounds(channel) ? 1 : 0;
  return count;
}

void NullAudioBackend::SetVolume(Voice /*voice*/, float /*volume*/) {}

void NullAudioBackend::Stop(Voice voice) {
  if (!channels_.Owns(voice)) return;
  // Releasing alone is not enough: Sounds() reads only this record, so SoundingCount() would go on
  // counting the voice.
  playbacks_[static_cast<size_t>(voice.channel)] = {};
  channels_.Release(voice.channel);
}

void NullAudioBackend::StopVoicesOf(const ClipSamples& samples) {
  for (int channel = 0; channel < channels_.Count(); ++channel) {
    if (playbacks_[static_cast<size_t>(channel)].samples != &samples) continue;
    // Also forgets the pointer, so a later sample set at the same address cannot match it.
    playbacks_[static_cast<size_t>(channel)] = {};
    channels_.Release(channel);
  }
}

}  // namespace engine
