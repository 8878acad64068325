// SDL_mixer's calls that the mixer backend makes, reached through a table. On the desktop the
// library is loaded only when a sound device opens, so runs that never play sound (headless,
// screenshots, tests) never load it and the many libraries it brings; the page links it in.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace engine {

struct MixerCalls {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_GetChunk) getChunk = nullptr;
};

/// The library a sound device is opened through on this platform ("" when it is linked in).
const char* DefaultMixerLibrary();

/// SDL_mixer's calls, from the shared library `file` (kept loaded while the result lives; the
/// page, which links SDL_mixer in, ignores `file`). On failure, an empty `file` on the desktop
/// included, returns nothing and sets `error`.
std::shared_ptr<const MixerCalls> LoadMixer(const std::string& file, std::string& error);

}  // namespace engine
