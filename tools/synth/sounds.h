// The recipes of the game's seven sounds, by resource name (see scene/sound_names.h).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace dribo::synth {

/// The samples (kSampleRate Hz, mono, -1..1) of the sound called `name`; nothing for an unknown
/// name.
std::optional<std::vector<float>> MakeSound(std::string_view name);

}  // namespace dribo::synth
