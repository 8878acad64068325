/*
 * Turns play, stop and volume calls on a component into voices of the engine's Audio. One slot
 * holds the voice started from the clip setting and a list holds the overlapping one-shots. Audio
 * is looked up at the first accepted play, so until then the other methods take a null pointer to
 * mean that nothing sounds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

AudioSource::~AudioSource() {
  // Teardown frees components without their steps; the sounds must not outlive the source.
  Stop();
}

void AudioSource::SetClip(AudioClip clip) {
  if (clip == clip_) return;
  if (audio_ != nullptr) audio_->Stop(main_.voice);
  main_ = {};
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, since every comparison with it is false.
  if (std::isnan(volume)) {
    GetEngine().GetLog().Warning("AudioSource '{}': volume NaN refused", GetNode().Name());
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (audio_ == nullptr) return;
  audio_->SetVolume(main_.voice, volume_);
  // Each one-shot keeps its own scale: at source volume 0.5, a scale of 0.5 gives 0.25.
  for (const Sound& sound : oneShots_) audio_->SetVolume(sound.voice, volume_ * sound.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    GetEngine().GetLog().Warning("AudioSource '{}': pitch {} refused", GetNode().Name(), pitch);
    return;
  }
  pitch_ = pitch;
}

// The clip is checked before the active flag, so an inactive source without a clip reports the
// missing clip.
Audio* AudioSource::PlayableAudio(const AudioClip& clip, const char* what) {
  Log& log = GetEngine().GetLog();
  if (!clip) {
    log.Warning("AudioSource '{}': {} with no clip", GetNode().Name(), what);
    return nullptr;
  }
  if (!on_) {
    log.Warning("AudioSource '{}': {} refused, the source is not active", GetNode().Name(), what);
    return nullptr;
  }
  if (audio_ == nullptr) audio_ = &GetEngine().Get<Audio>();
  return audio_;
}

void AudioSource::Play() {
  Audio* audio = PlayableAudio(clip_, "play");
  if (audio == nullptr) return;
  audio->Stop(main_.voice);
  main_ = {audio->Start(clip_, loop_, volume_), clip_, 1.0f};
  mainStart_ = audio->Now();
  // Copied because SetLoop() may change loop_ while this voice goes on, and PlaybackTime() must go
  // by how it was started.
  mainLoops_ = loop_;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  Audio* audio = PlayableAudio(clip, "play once");
  if (audio == nullptr) return;
  DropEnded();
  const Voice voice = audio->Start(clip, false, volume_ * volumeScale);
  if (!voice.IsNull()) oneShots_.push_back({voice, clip, volumeScale});
}

void AudioSource::Stop() {
  if (audio_ == nullptr) return;
  audio_->Stop(main_.voice);
  main_ = {};
  for (const Sound& sound : oneShots_) audio_->Stop(sound.voice);
  oneShots_.clear();
}

// Needs audio_ to be set, which both callers check first. It is const so that IsPlaying() can
// prune the mutable list.
void AudioSource::DropEnded() const {
  std::erase_if(oneShots_, [this](const Sound& sound) { return !audio_->IsPlaying(sound.voice); });
}

bool AudioSource::IsPlaying() const {
  if (audio_ == nullptr) return false;
  if (audio_->IsPlaying(main_.voice)) return true;
  DropEnded();
  return !oneShots_.empty();
}

float AudioSource::PlaybackTime() const {
  if (audio_ == nullptr || !audio_->IsPlaying(main_.voice)) return 0.0f;
  const double elapsed = audio_->Now() - mainStart_;
  const double length = main_.clip.Length();
  if (length <= 0.0) return 0.0f;
  // Five seconds after Play(), a looping 2 s clip gives 1; one played once is capped at 2.
  return static_cast<float>(mainLoops_ ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioSource::OnDisable() {
  on_ = false;
  Stop();
}

}  // namespace engine
