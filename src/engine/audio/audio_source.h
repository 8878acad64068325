// AudioSource: a component that plays sounds from its node. Its clip plays with Play(), once or
// looping; PlayOneShot() plays any clip once on top without touching the clip setting, so several
// sounds may overlap on one source. A source on a node that is deactivated or destroyed stops.
// Needs the Audio extension of its engine (made on first use).
//
// Pitch is kept as a setting only: neither backend changes the speed of a sample.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// A copy keeps the settings (clip, loop, volume, pitch); it is not playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const AudioClip& Clip() const { return clip_; }
  /// A different clip stops what Play() started; sounds of PlayOneShot go on.
  void SetClip(AudioClip clip);

  bool Loop() const { return loop_; }
  /// Takes effect at the next Play().
  void SetLoop(bool loop) { loop_ = loop; }

  float Volume() const { return volume_; }
  /// Clamped to 0..1 (NaN refused with a warning); applies at once to every sound still playing.
  void SetVolume(float volume);

  float Pitch() const { return pitch_; }
  /// Kept for callers that read it back; playback ignores it. Non-finite values are refused.
  void SetPitch(float pitch);

  /// Plays the clip from its start, restarting it if it plays. Logs a warning and plays nothing
  /// when there is no clip or the source is not active and enabled (its OnEnable has not run:
  /// deactivated, disabled, or in a scene that has not begun to play).
  void Play();
  /// Plays `clip` once at Volume() x `volumeScale`, overlapping whatever plays already. Same
  /// warnings as Play().
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  /// Stops everything this source plays.
  void Stop();

  /// True while the clip started by Play() or any sound of PlayOneShot still plays.
  bool IsPlaying() const;
  /// Seconds into the clip started by Play() (wrapping when it loops); 0 when it does not play.
  float PlaybackTime() const;

  void OnEnable() override { on_ = true; }
  void OnDisable() override;

 private:
  struct Sound {
    Voice voice;
    AudioClip clip;  // keeps the clip alive while it plays
    float volumeScale = 1.0f;
  };

  /// Audio of this engine, remembered for the destructor; nullptr when the source cannot play.
  Audio* PlayableAudio(const AudioClip& clip, const char* what);
  void DropEnded() const;

  AudioClip clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;

  bool on_ = false;         // between OnEnable and OnDisable: the only time it may sound
  Audio* audio_ = nullptr;  // set at the first play
  Sound main_;
  double mainStart_ = 0.0;  // real seconds at Play()
  bool mainLoops_ = false;
  mutable std::vector<Sound> oneShots_;
};

}  // namespace engine
