/*
 * Routes each play request to a source on the manager's node and keeps the source volumes in step
 * with the settings. Sounds take an idle pool source, and music reuses its single source. The
 * sources and volumes are static, but making a source, loading a clip or delaying a sound goes
 * through Instance(), so a manager must exist by then. Volume setters clamp, update the sources
 * and then call the listener.
 */
#include "audio/sound_mgr.h"

#include <algorithm>
#include <exception>

#include "audio/preference_util.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace dribo {

engine::Ref<engine::AudioSource> SoundMgr::music_;
std::vector<engine::Ref<engine::AudioSource>> SoundMgr::pool_;
float SoundMgr::globalVol_ = 1.0f;
float SoundMgr::musicVol_ = 1.0f;
float SoundMgr::soundVol_ = 1.0f;
AudioCallBack SoundMgr::OnMusicVolChangeCB;
AudioCallBack SoundMgr::OnSoundVolChangeCB;

namespace {
float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

// Takes the clip by value: the routine outlives the call that started it, so a reference could
// dangle by the time the wait ends.
engine::Routine PlayAfter(engine::AudioClip clip, float delay) {
  co_await engine::WaitSeconds{delay};
  SoundMgr::SoundPlay2D(clip, 1.0f, 1.0f);
}
}  // namespace

SoundMgr::~SoundMgr() {
  // The pool's handles resolve through this scene; they must not outlive it.
  if (Instance() != this) return;
  music_ = nullptr;
  pool_.clear();
}

void SoundMgr::Awake() {
  // A manager that is not accepted stops here, before it can add its own sources to the shared
  // pool or reapply the stored volumes.
  if (!Register()) return;
  for (std::int32_t i = 0; i < count; ++i) {
    pool_.emplace_back(GetNode().AddComponent<engine::AudioSource>());
  }
  SetSoundVol(PreferenceUtil::GetSoundVol(1.0f));
  SetMusicVol(PreferenceUtil::GetMusicVol(1.0f));
}

// --- volumes -------------------------------------------------------------------------------------

void SoundMgr::SetGlobalVol(float value) {
  // The global volume scales both kinds: with global 0.5 and music 0.8, the music source gets 0.4.
  // Both kinds are therefore reapplied and both listeners called.
  globalVol_ = Clamp01(value);
  ApplyMusicVolume();
  ApplySoundVolume();
}

void SoundMgr::SetMusicVol(float value) {
  musicVol_ = Clamp01(value);
  ApplyMusicVolume();
}

void SoundMgr::SetSoundVol(float value) {
  soundVol_ = Clamp01(value);
  ApplySoundVolume();
}

void SoundMgr::ApplyMusicVolume() {
  if (engine::AudioSource* music = music_.Get()) music->SetVolume(MusicVol());
  Notify(OnMusicVolChangeCB, SoundType::Music);
}

void SoundMgr::ApplySoundVolume() {
  for (const auto& ref : pool_) {
    engine::AudioSource* source = ref.Get();
    // Idle sources can be skipped because SoundPlay2D sets the volume anew before each play.
    if (source != nullptr && source->IsPlaying()) source->SetVolume(SoundVol());
  }
  Notify(OnSoundVolChangeCB, SoundType::Sound);
}

void SoundMgr::Notify(const AudioCallBack& callback, SoundType type) {
  if (!callback) return;
  try {
    callback(type);
  } catch (const std::exception& failure) {
    // The volume change stands; only the listener failed.
    if (SoundMgr* mgr = Instance()) {
      mgr->GetEngine().GetLog().Error("SoundMgr volume callback: {}", failure.what());
    }
  }
}

bool SoundMgr::isMusicPlaying() {
  const engine::AudioSource* music = music_.Get();
  return music != nullptr && music->IsPlaying();
}

// --- sources -------------------------------------------------------------------------------------

engine::AudioSource* SoundMgr::GetAudioSource2D(SoundType l_SoundType) {
  engine::Node& node = Instance()->GetNode();
  if (l_SoundType == SoundType::Music) {
    if (!music_) music_ = node.AddComponent<engine::AudioSource>();
    return music_.Get();
  }
  // The earliest idle source wins. If all five of a default pool are playing, a sixth is made and
  // stays in the pool for later sounds.
  for (const auto& ref : pool_) {
    engine::AudioSource* source = ref.Get();
    if (source != nullptr && !source->IsPlaying()) return source;
  }
  auto* made = node.AddComponent<engine::AudioSource>();
  pool_.emplace_back(made);
  return made;
}

// --- sounds --------------------------------------------------------------------------------------

void SoundMgr::SoundPlay(const engine::AudioClip& clip, float pitch, float volMul) {
  SoundPlay2D(clip, pitch, volMul);
}

void SoundMgr::SoundPlay2D(const engine::AudioClip& clip, float pitch, float volMul) {
  engine::AudioSource& source = *GetAudioSource2D(SoundType::Sound);
  source.SetClip(clip);
  // A pool source carries over the settings of its last play, so clip, loop, volume and pitch are
  // all set again. For example, sound 0.8, global 0.5 and volMul 0.5 give a volume of 0.2.
  source.SetLoop(false);
  source.SetVolume(SoundVol() * volMul);
  source.Play();
  source.SetPitch(pitch);
}

void SoundMgr::SoundPlayDelay(const engine::AudioClip& clip, float delay) {
  if (delay <= 0.0f) {
    SoundPlay2D(clip, 1.0f, 1.0f);
    return;
  }
  // The routine belongs to the manager, not the caller. The volume is read when the wait ends, so
  // a change made in the meantime applies to the delayed sound.
  Instance()->StartRoutine(PlayAfter(clip, delay));
}

// --- music ---------------------------------------------------------------------------------------

void SoundMgr::MusicPlay(bool isReset, const std::string& audio) {
  MusicPlay(isReset, GetAudioClip(audio));
}

void SoundMgr::MusicPlay(bool isReset, const engine::AudioClip& audio) {
  if (!audio) return;
  engine::AudioSource* music = music_.Get();
  // Clips are matched by name, so a separately loaded handle of the same name counts as the
  // current music. If that music has stopped, it is played again without setting the clip or
  // volume anew.
  if (!isReset && music != nullptr && music->Clip() && music->Clip().Name() == audio.Name()) {
    if (!music->IsPlaying()) music->Play();
    return;
  }
  MusicPlay2D(audio, true, 1.0f);
}

void SoundMgr::MusicPlay2D(const engine::AudioClip& audio, bool isLoop, float volMul) {
  engine::AudioSource& music = *GetAudioSource2D(SoundType::Music);
  music.SetClip(audio);
  music.SetLoop(isLoop);
  music.SetVolume(MusicVol() * volMul);
  if (isLoop) {
    music.Play();
  } else {
    music.PlayOneShot(audio);
  }
}

void SoundMgr::MusicClear() {
  engine::AudioSource* music = music_.Get();
  if (music == nullptr) return;
  music->Stop();
  // The clip stays set on the source, so a later MusicPlay of the same name without a reset takes
  // the short path and calls Play on it.
  engine::AudioClip clip = music->Clip();
  if (clip) clip.UnloadAudioData();
}

engine::AudioClip SoundMgr::GetAudioClip(const std::string& sResName) {
  engine::Engine& engine = Instance()->GetEngine();
  engine::AudioClip clip = engine.Get<engine::Audio>().LoadClip(sResName);
  if (!clip) {
    engine.GetLog().Error("AudioManager GetAudioClip error: {}is not AudioClip ! ", sResName);
  }
  return clip;
}

}  // namespace dribo
