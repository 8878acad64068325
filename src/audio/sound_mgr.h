// SoundMgr: plays the game's sounds and music. Sounds are one-shot plays on a pool of sources on
// the manager's node, so that several overlap; music plays on one dedicated source. Three volumes
// in [0, 1] (global, music, sound) combine into what reaches the sources; the stored sound and
// music volumes are read when the manager is created. Almost everything is static: any part of the
// game plays a sound with one call. Needs: the audio sources of the engine, the stored values, and
// the manager's node for routines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

namespace dribo {

enum class SoundType : std::int32_t { Sound = 0, Music = 1 };

/// Told which kind of volume changed.
using AudioCallBack = std::function<void(SoundType)>;

/// The first manager created is the one in use; a later one destroys its own node.
class SoundMgr : public MonoSingleton<SoundMgr, SingletonPolicy::kFirstWins> {
 public:
  ~SoundMgr() override;

  /// Sound sources made when the manager is created; scene data may set another number.
  std::int32_t count = 5;

  /// The music source, made at the first music play; absent before.
  static engine::AudioSource* sMusic2D() { return music_.Get(); }
  /// The sound-source pool, in the order the sources were made.
  static const std::vector<engine::Ref<engine::AudioSource>>& sPlayer2D() { return pool_; }

  static float GlobalVol() { return globalVol_; }
  static void SetGlobalVol(float value);
  static float MusicVol() { return musicVol_ * globalVol_; }
  static void SetMusicVol(float value);
  static float SoundVol() { return soundVol_ * globalVol_; }
  static void SetSoundVol(float value);
  static bool MuteSound() { return SoundVol() < 0.01f; }
  static bool isMusicPlaying();

  /// Called after a music or global volume change, and after a sound or global volume change.
  static AudioCallBack OnMusicVolChangeCB;
  static AudioCallBack OnSoundVolChangeCB;

  static void SoundPlay(const engine::AudioClip& clip, float pitch = 1.0f, float volMul = 1.0f);
  /// Plays `clip` once on a free pool source.
  static void SoundPlay2D(const engine::AudioClip& clip, float pitch = 1.0f, float volMul = 1.0f);
  /// Plays `clip` after `delay` seconds of game time (at once for delay <= 0).
  static void SoundPlayDelay(const engine::AudioClip& clip, float delay);
  static void MusicPlay(bool isReset, const std::string& audio);
  /// Starts or resumes the music; the same clip already playing is left alone unless `isReset`.
  static void MusicPlay(bool isReset, const engine::AudioClip& audio);
  static void MusicPlay2D(const engine::AudioClip& audio, bool isLoop, float volMul = 1.0f);
  /// Stops the music and frees its clip's audio data; source and clip stay.
  static void MusicClear();
  /// Loads a clip by resource path; logs an error line and returns none when there is none.
  static engine::AudioClip GetAudioClip(const std::string& sResName);
  /// The music source (made on first use) or the first idle pool source (the pool grows when
  /// every source is busy).
  static engine::AudioSource* GetAudioSource2D(SoundType l_SoundType);

  void Awake() override;

 private:
  static void ApplyMusicVolume();
  static void ApplySoundVolume();
  static void Notify(const AudioCallBack& callback, SoundType type);

  static engine::Ref<engine::AudioSource> music_;
  static std::vector<engine::Ref<engine::AudioSource>> pool_;
  static float globalVol_;
  static float musicVol_;
  static float soundVol_;
};

}  // namespace dribo
