#include "engine/audio/detail/mixer_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#ifndef DRIBO_MIXER_LIBRARY
#define DRIBO_MIXER_LIBRARY ""
#endif

namespace engine {

const char* DefaultMixerLibrary() {
  return DRIBO_MIXER_LIBRARY;
}

#ifdef __EMSCRIPTEN__

std::shared_ptr<const MixerCalls> LoadMixer(const std::string& /*file*/, std::string& /*error*/) {
  return std::make_shared<const MixerCalls>(MixerCalls{
      .openAudio = &Mix_OpenAudio,
      .closeAudio = &Mix_CloseAudio,
      .querySpec = &Mix_QuerySpec,
      .allocateChannels = &Mix_AllocateChannels,
      .loadWavRw = &Mix_LoadWAV_RW,
      .freeChunk = &Mix_FreeChunk,
      .playChannelTimed = &Mix_PlayChannelTimed,
      .haltChannel = &Mix_HaltChannel,
      .playing = &Mix_Playing,
      .volume = &Mix_Volume,
      .getChunk = &Mix_GetChunk,
  });
}

#else

namespace {

/// The calls and the library they live in, closed with the last reference.
struct LoadedMixer {
  MixerCalls calls;
  void* library = nullptr;

  LoadedMixer() = default;
  LoadedMixer(const LoadedMixer&) = delete;
  LoadedMixer& operator=(const LoadedMixer&) = delete;
  ~LoadedMixer() {
    if (library != nullptr) dlclose(library);
  }

  /// Sets `slot` to the library's `name`; false when it has none.
  template <typename Call>
  bool Find(const char* name, Call& slot) {
    slot = reinterpret_cast<Call>(dlsym(library, name));
    return slot != nullptr;
  }
};

}  // namespace

std::shared_ptr<const MixerCalls> LoadMixer(const std::string& file, std::string& error) {
  if (file.empty()) {
    error = "no SDL_mixer library was named at build time";
    return nullptr;
  }
  auto loaded = std::make_shared<LoadedMixer>();
  // Kept mapped after it is closed: its decoders' libraries may leave thread-local data or exit
  // handlers behind, and a second open finds it loaded.
  loaded->library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (loaded->library == nullptr) {
    const char* reason = dlerror();
    error = "cannot load " + file + ": " + (reason != nullptr ? reason : "?");
    return nullptr;
  }
  MixerCalls& c = loaded->calls;
  const char* missing = nullptr;
  const auto find = [&](const char* name, auto& slot) {
    if (missing == nullptr && !loaded->Find(name, slot)) missing = name;
  };
  find("Mix_OpenAudio", c.openAudio);
  find("Mix_CloseAudio", c.closeAudio);
  find("Mix_QuerySpec", c.querySpec);
  find("Mix_AllocateChannels", c.allocateChannels);
  find("Mix_LoadWAV_RW", c.loadWavRw);
  find("Mix_FreeChunk", c.freeChunk);
  find("Mix_PlayChannelTimed", c.playChannelTimed);
  find("Mix_HaltChannel", c.haltChannel);
  find("Mix_Playing", c.playing);
  find("Mix_Volume", c.volume);
  find("Mix_GetChunk", c.getChunk);
  if (missing != nullptr) {
    error = file + " has no " + missing;
    return nullptr;
  }
  return {loaded, &loaded->calls};
}

#endif

}  // namespace engine
