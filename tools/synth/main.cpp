// dribo-synth: writes the game's sounds into an assets folder, one WAV file per entry of
// scene/sound_names.h. The build runs it; usage: dribo-synth <assets folder>.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "scene/sound_names.h"
#include "synth/sounds.h"
#include "synth/synth.h"
#include "synth/wav_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dribo-synth <assets folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const dribo::scene::SoundAsset& sound : dribo::scene::kGameSounds) {
    const auto samples = dribo::synth::MakeSound(sound.name);
    if (!samples) {
      std::fprintf(stderr, "dribo-synth: no recipe for the sound %s\n", sound.name);
      return 1;
    }
    const std::filesystem::path file = root / (std::string(sound.path) + ".wav");
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    std::string error;
    if (failure ||
        !dribo::synth::WriteWav(file.string(), *samples, dribo::synth::kSampleRate, error)) {
      std::fprintf(stderr, "dribo-synth: %s\n",
                   failure ? failure.message().c_str() : error.c_str());
      return 1;
    }
  }
  return 0;
}
