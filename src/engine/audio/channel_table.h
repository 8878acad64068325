// ChannelTable: which voice owns each channel of a backend. A channel is free when nobody owns it
// or its owner's sound has ended, which only the backend can tell; when every channel is busy the
// table doubles, after the backend has made the extra channels. Shared by both backends, so they
// hand out and reuse channels the same way.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class ChannelTable {
 public:
  /// Channels a backend starts with: room for more sounds than a busy volley plays at once.
  static constexpr int kInitialChannels = 32;

  ChannelTable() : owners_(kInitialChannels, 0) {}

  int Count() const { return static_cast<int>(owners_.size()); }

  /// The first free channel, now owned by `voice`. `busy(channel)` tells whether an owned
  /// channel still sounds; `grow(count)` makes the backend's channels up to `count` and returns
  /// false when it cannot. Returns -1 when no channel can be had.
  template <class Busy, class Grow>
  int Claim(VoiceId voice, Busy&& busy, Grow&& grow) {
    for (int channel = 0; channel < Count(); ++channel) {
      if (owners_[static_cast<size_t>(channel)] == 0 || !busy(channel)) {
        owners_[static_cast<size_t>(channel)] = voice;
        return channel;
      }
    }
    const int first = Count();
    if (!grow(first * 2)) return -1;
    owners_.resize(static_cast<size_t>(first) * 2, 0);
    owners_[static_cast<size_t>(first)] = voice;
    return first;
  }

  /// True when `voice` is the last voice started on its channel.
  bool Owns(Voice voice) const {
    return voice.id != 0 && voice.channel >= 0 && voice.channel < Count() &&
           owners_[static_cast<size_t>(voice.channel)] == voice.id;
  }

  /// The channel has no owner any more.
  void Release(int channel) {
    if (channel >= 0 && channel < Count()) owners_[static_cast<size_t>(channel)] = 0;
  }

 private:
  std::vector<VoiceId> owners_;
};

}  // namespace engine
