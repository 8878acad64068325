// Audio: the engine's sound service (an extension: engine.Get<Audio>()). It loads clips by
// resource path from the assets folder, owns the backend that plays them and starts, times and
// stops the voices that AudioSource components ask for.
//
// It starts with the silent backend, which is what headless runs keep. A program with a window
// calls OpenDevice() once, which loads SDL_mixer and switches to it or, when the library or a
// usable device is missing, logs one line and stays silent. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/extension.h"

namespace engine {

class Engine;
class Log;

namespace detail {
struct ClipData;
}

class Audio final : public EngineExtension {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;

  /// The folder the build writes the game's assets to; the assets root until SetAssetsRoot.
  static const char* DefaultAssetsRoot();
  const std::string& AssetsRoot() const { return assetsRoot_; }
  /// Later loads read from `folder`; clips loaded before keep their files.
  void SetAssetsRoot(std::string folder);

  /// Switches to an SDL_mixer sound device, loading SDL_mixer from `mixerLibrary` (the build's
  /// own unless given). When it cannot be loaded or no device opens, logs one warning line,
  /// keeps the current backend and returns false.
  bool OpenDevice(const std::string& mixerLibrary = DefaultMixerLibrary());
  /// The shared library OpenDevice loads SDL_mixer from ("" where it is linked in).
  static const char* DefaultMixerLibrary();
  /// Replaces the backend: every voice stops and loaded audio data is freed (clips reload at
  /// their next play). Null is refused with a warning.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() const { return *backend_; }

  /// The clip at <assets root>/<path>.wav (path "Sounds/sShot"), loaded now. While any handle to
  /// it lives, the same path gives the same clip. A missing or unreadable file, or a path that is
  /// absolute or climbs out with "..", gives the empty handle and a warning line.
  AudioClip LoadClip(std::string_view path);

  // --- voices (what AudioSource uses) ---------------------------------------------------------

  /// Plays `clip` from its start at `volume` (clamped to 0..1), once or looping, reloading its
  /// data if it was released. The null voice, with a warning, when it cannot play.
  Voice Start(const AudioClip& clip, bool loop, float volume);
  bool IsPlaying(Voice voice) const { return !voice.IsNull() && backend_->IsPlaying(voice); }
  /// Volume clamped to 0..1; no effect on a voice that ended.
  void SetVolume(Voice voice, float volume);
  void Stop(Voice voice);

  /// Real seconds since the run began: the clock voices are timed on.
  double Now() const;
  Log& GetLog() const { return log_; }

 private:
  friend struct detail::ClipData;
  friend class AudioClip;

  /// Stops the clip's voices and frees its samples (no effect when already released).
  void ReleaseSamples(detail::ClipData& clip);
  /// ReleaseSamples for every live clip of this extension; with `forget`, the clips are cut
  /// loose from it as well (it is going away).
  void ReleaseAll(bool forget);
  bool EnsureLoaded(detail::ClipData& clip);

  Engine& engine_;
  Log& log_;
  std::string assetsRoot_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<std::string, std::weak_ptr<detail::ClipData>> clips_;  // by file
  VoiceId lastVoice_ = 0;
};

}  // namespace engine
