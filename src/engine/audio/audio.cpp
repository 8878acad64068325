/*
 * Turns resource paths into shared clips and plays them through a replaceable backend. LoadClip
 * remembers each clip by a weak pointer, so the handles alone keep it alive, and Start loads its
 * samples again if they were released in between. Samples belong to the backend that made them, so
 * ReleaseAll has to run before that backend is swapped or destroyed. A failed load or play is
 * logged as a warning and yields an empty clip or the null voice.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/audio_clip_impl.h"
#include "engine/audio/detail/mixer_audio_backend.h"
#include "engine/audio/detail/mixer_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#ifndef DRIBO_ASSETS_DIR
#define DRIBO_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

float Clamp01(float volume) {
  // NaN is caught first because std::clamp would pass it through: its comparisons with both bounds
  // are false.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// A relative path that stays inside the assets folder: no leading slash, no backslash or drive
// colon, no ".." and no empty parts.
bool IsResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find_first_of("\\:") != std::string_view::npos) {
    return false;
  }
  size_t begin = 0;
  // Equality is allowed so that an empty last part is seen: for "a/" begin reaches 2, the size,
  // and the path is refused, while "a/b" ends the loop with begin at 4.
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view part = path.substr(begin, end - begin);
    if (part.empty() || part == "..") return false;
    begin = end + 1;
  }
  return true;
}

std::string ClipNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Audio::Audio(Engine& engine)
    : engine_(engine),
      log_(engine.GetLog()),
      assetsRoot_(DefaultAssetsRoot()),
      backend_(std::make_unique<NullAudioBackend>(engine.GetTime())) {}

Audio::~Audio() {
  // Sample data is the backend's: free it while the backend still stands.
  ReleaseAll(true);
  backend_.reset();
}

const char* Audio::DefaultAssetsRoot() {
  return DRIBO_ASSETS_DIR;
}

void Audio::SetAssetsRoot(std::string folder) {
  assetsRoot_ = std::move(folder);
}

const char* Audio::DefaultMixerLibrary() {
  return engine::DefaultMixerLibrary();
}

bool Audio::OpenDevice(const std::string& mixerLibrary) {
  std::string error;
  std::unique_ptr<AudioBackend> device = OpenMixerBackend(mixerLibrary, error);
  if (!device) {
    log_.Warning("Audio: no sound device ({}); sounds play silently", error);
    return false;
  }
  SetBackend(std::move(device));
  return true;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) {
    log_.Warning("Audio: a missing backend was refused; keeping {}", backend_->Name());
    return;
  }
  // The old backend still stands here, as freeing its samples requires. Clips stay attached to
  // this Audio, so their next play reloads them through the new backend.
  ReleaseAll(false);
  backend_ = std::move(backend);
}

AudioClip Audio::LoadClip(std::string_view path) {
  if (!IsResourcePath(path)) {
    log_.Warning("Audio: '{}' is not a resource path inside the assets folder", path);
    return {};
  }
  std::string file = assetsRoot_;
  if (!file.empty() && file.back() != '/') file += '/';
  file.append(path).append(".wav");

  // Clips are keyed by full file name, not by `path`, so after SetAssetsRoot the same path under
  // another folder loads a separate clip.
  if (auto found = clips_.find(file); found != clips_.end()) {
    if (std::shared_ptr<detail::ClipData> live = found->second.lock()) return AudioClip(live);
  }
  // Entries whose clips have died are swept on each miss, which keeps the map from growing with
  // every file ever loaded.
  std::erase_if(clips_, [](const auto& entry) { return entry.second.expired(); });

  auto data = std::make_shared<detail::ClipData>(*this, std::string(path), ClipNameOf(path), file);
  if (!EnsureLoaded(*data)) return {};
  // Entered only after a successful load, so a file that failed is tried again at the next call.
  clips_[data->file] = data;
  return AudioClip(std::move(data));
}

bool Audio::EnsureLoaded(detail::ClipData& clip) {
  if (clip.samples) return true;
  std::string error;
  clip.samples = backend_->Load(clip.file, error);
  if (!clip.samples) {
    log_.Warning("Audio: cannot load '{}' from {} ({})", clip.path, clip.file, error);
    return false;
  }
  clip.length = static_cast<float>(clip.samples->LengthSeconds());
  return true;
}

Voice Audio::Start(const AudioClip& clip, bool loop, float volume) {
  if (!clip) {
    log_.Warning("Audio: play with no clip");
    return {};
  }
  detail::ClipData& data = *clip.data_;
  // The samples of a foreign clip belong to another backend. A clip that outlived its Audio has a
  // null pointer here and is refused as well.
  if (data.audio != this) {
    log_.Warning("Audio: clip '{}' belongs to another engine's audio; not played", data.name);
    return {};
  }
  if (!EnsureLoaded(data)) return {};
  if (++lastVoice_ == 0) ++lastVoice_;  // 0 is the null voice
  std::string error;
  const int channel = backend_->Play(lastVoice_, *data.samples, loop, Clamp01(volume), error);
  if (channel < 0) {
    log_.Warning("Audio: cannot play '{}' ({})", data.name, error);
    return {};
  }
  return {lastVoice_, channel};
}

void Audio::SetVolume(Voice voice, float volume) {
  if (!voice.IsNull()) backend_->SetVolume(voice, Clamp01(volume));
}

void Audio::Stop(Voice voice) {
  if (!voice.IsNull()) backend_->Stop(voice);
}

double Audio::Now() const {
  return engine_.GetTime().RealTime();
}

void Audio::ReleaseSamples(detail::ClipData& clip) {
  if (!clip.samples) return;
  // Voices go first, since they may still be playing from the samples freed next.
  backend_->StopVoicesOf(*clip.samples);
  clip.samples.reset();
}

void Audio::ReleaseAll(bool forget) {
  for (auto& [file, weak] : clips_) {
    std::shared_ptr<detail::ClipData> clip = weak.lock();
    if (!clip) continue;
    ReleaseSamples(*clip);
    // Handles can outlive this object; the null keeps their clips from pointing at a destroyed
    // Audio.
    if (forget) clip->audio = nullptr;
  }
}

}  // namespace engine
