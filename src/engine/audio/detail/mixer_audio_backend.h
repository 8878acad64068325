// The SDL_mixer backend: opens the sound device and plays each voice on its own mixer channel,
// making more channels when every one is busy. SDL_mixer cannot change the speed of a sample, so
// playback ignores pitch. One device per process: a second open while one is open fails.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Opens the default sound device through SDL_mixer (44.1 kHz stereo), loading it from the shared
/// library `library` (see DefaultMixerLibrary). On failure returns nothing and sets `error`;
/// nothing stays open or loaded. The device closes when the backend is destroyed.
std::unique_ptr<AudioBackend> OpenMixerBackend(const std::string& library, std::string& error);

}  // namespace engine
