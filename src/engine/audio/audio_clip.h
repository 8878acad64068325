// AudioClip: a shared handle to one sound loaded by resource path (Audio::LoadClip). Copies name
// the same clip. Its audio data can be released and comes back from the file at the next play.
// An empty handle stands for "no clip".
#pragma once

#include <memory>
#include <string>

namespace engine {

namespace detail {
struct ClipData;
}

class AudioClip {
 public:
  /// The empty handle.
  AudioClip() = default;

  explicit operator bool() const { return data_ != nullptr; }
  bool IsEmpty() const { return data_ == nullptr; }

  /// The file name without folder and extension ("sShot"); empty for the empty handle.
  const std::string& Name() const;
  /// The resource path it was loaded by ("Sounds/sShot").
  const std::string& Path() const;
  /// Playing time in seconds (kept while the data is released); 0 for the empty handle.
  float Length() const;
  /// True while its decoded audio data is in memory.
  bool IsLoaded() const;

  /// Stops every sound playing this clip and frees its audio data; the next play reloads it.
  void UnloadAudioData() const;

  /// Same clip (both empty counts as the same).
  bool operator==(const AudioClip& other) const { return data_ == other.data_; }

 private:
  friend class Audio;
  explicit AudioClip(std::shared_ptr<detail::ClipData> data) : data_(std::move(data)) {}

  std::shared_ptr<detail::ClipData> data_;
};

}  // namespace engine
