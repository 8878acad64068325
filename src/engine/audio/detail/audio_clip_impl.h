// The shared state behind an AudioClip handle. Private to engine/audio.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class Audio;

namespace detail {

struct ClipData {
  ClipData(Audio& owner, std::string resourcePath, std::string clipName, std::string filePath)
      : audio(&owner),
        path(std::move(resourcePath)),
        name(std::move(clipName)),
        file(std::move(filePath)) {}
  ClipData(const ClipData&) = delete;
  ClipData& operator=(const ClipData&) = delete;
  /// Stops the clip's sounds and frees its samples through its Audio.
  ~ClipData();

  Audio* audio;  // the extension that loaded it; nullptr once that extension is gone
  std::string path;
  std::string name;
  std::string file;
  float length = 0.0f;
  std::unique_ptr<ClipSamples> samples;  // made by audio's current backend; nullptr when released
};

}  // namespace detail
}  // namespace engine
