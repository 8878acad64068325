// AudioBackend: what the Audio extension needs from a sound output. A backend decodes WAV files
// into its own sample data and plays them on numbered channels, one channel per playing sound.
// Two exist: SDL_mixer (a real device) and a silent one for headless runs; tests add their own.
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Names one play of a sound. Ids are handed out by Audio and never reused; 0 is no voice.
using VoiceId = std::uint32_t;

/// A playing sound: its id and the backend channel it was started on.
struct Voice {
  VoiceId id = 0;
  int channel = -1;

  bool IsNull() const { return id == 0; }
};

/// Decoded audio data of one clip, in the backend's own form. The Audio extension destroys every
/// sample set a backend made before it destroys the backend.
class ClipSamples {
 public:
  virtual ~ClipSamples() = default;
  /// Playing time in seconds.
  double LengthSeconds() const { return lengthSeconds_; }

 protected:
  explicit ClipSamples(double lengthSeconds) : lengthSeconds_(lengthSeconds) {}

 private:
  double lengthSeconds_;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Short name for log lines ("SDL_mixer", "silent").
  virtual std::string_view Name() const = 0;

  /// Decodes the WAV file at `file`; on failure returns nothing and sets `error`.
  virtual std::unique_ptr<ClipSamples> Load(const std::string& file, std::string& error) = 0;

  /// Starts `samples` from their beginning at `volume` (0..1), once or looping until stopped, on
  /// a free channel (more channels are made when all are busy). Returns the channel, or -1 with
  /// `error` set.
  virtual int Play(VoiceId voice, const ClipSamples& samples, bool loop, float volume,
                   std::string& error) = 0;

  /// True while `voice` still sounds on its channel.
  virtual bool IsPlaying(Voice voice) const = 0;
  /// Sets the volume (0..1) of `voice` if it still plays.
  virtual void SetVolume(Voice voice, float volume) = 0;
  /// Stops `voice` if it still plays; a voice that ended or was replaced is left alone.
  virtual void Stop(Voice voice) = 0;
  /// Stops every voice that plays `samples` (before they are freed).
  virtual void StopVoicesOf(const ClipSamples& samples) = 0;

  /// Channels the backend has made so far.
  virtual int ChannelCount() const = 0;
};

}  // namespace engine
