// The seven sounds the build synthesises: each loads by its resource path, is a 16-bit mono WAV
// of the intended length, peaks in a comfortable range below clipping, starts and ends at
// silence, and differs from every other one.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "audio_support.h"
#include "scene/sound_names.h"

namespace audio_test {
namespace {

struct SoundCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// Taps, hits and the shot are short; the lift, warning and game-over sounds take their time.
constexpr SoundCase kSoundCases[] = {
    {"sMenu", 0.04, 0.15}, {"sHit", 0.04, 0.15},   {"sHitLarge", 0.04, 0.15}, {"sShot", 0.04, 0.15},
    {"sLift", 0.25, 0.35}, {"sWarning", 0.5, 0.7}, {"sGameOver", 1.0, 1.4},
};

std::vector<std::int16_t> ReadSamples(const std::string& file) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes) == nullptr) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return {};
  }
  EXPECT_EQ(spec.format, AUDIO_S16LSB) << file;
  EXPECT_EQ(spec.channels, 1) << file;
  EXPECT_EQ(spec.freq, 44100) << file;
  std::vector<std::int16_t> samples(bytes / 2);
  std::memcpy(samples.data(), buffer, samples.size() * 2);
  SDL_FreeWAV(buffer);
  return samples;
}

double PeakDbfs(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// Correlation of the two sounds laid over each other from their starts, over the shorter one.
double Similarity(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return aa > 0.0 && bb > 0.0 ? std::abs(ab) / std::sqrt(aa * bb) : 1.0;
}

class GameSounds : public AudioTest {
 protected:
  GameSounds() { audio.SetAssetsRoot(engine::Audio::DefaultAssetsRoot()); }
  std::string FileOfSound(const char* path) const {
    return std::string(engine::Audio::DefaultAssetsRoot()) + "/" + path + ".wav";
  }
};

TEST_F(GameSounds, EveryListedSoundHasItsRangeHere) {
  for (const dribo::scene::SoundAsset& sound : dribo::scene::kGameSounds) {
    EXPECT_TRUE(std::any_of(std::begin(kSoundCases), std::end(kSoundCases),
                            [&](const SoundCase& c) { return std::string(c.name) == sound.name; }))
        << sound.name;
    EXPECT_EQ(std::string(sound.path), std::string("Sounds/") + sound.name);
  }
  EXPECT_EQ(std::size(kSoundCases), dribo::scene::kGameSounds.size());
}

TEST_F(GameSounds, EachLoadsWithItsLengthAndASoftPeak) {
  for (const dribo::scene::SoundAsset& sound : dribo::scene::kGameSounds) {
    SCOPED_TRACE(sound.name);
    const SoundCase& c =
        *std::find_if(std::begin(kSoundCases), std::end(kSoundCases),
                      [&](const SoundCase& k) { return k.name == std::string(sound.name); });
    const engine::AudioClip clip = audio.LoadClip(sound.path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.Name(), sound.name);
    EXPECT_GE(clip.Length(), c.minSeconds);
    EXPECT_LE(clip.Length(), c.maxSeconds);

    const std::vector<std::int16_t> samples = ReadSamples(FileOfSound(sound.path));
    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(samples.size() / 44100.0, clip.Length(), 1e-4);
    const double peak = PeakDbfs(samples);
    EXPECT_LT(peak, -1.0) << "too close to clipping";
    EXPECT_GT(peak, -12.0) << "too quiet beside the other sounds";
    // Starting and ending at silence is what keeps a sound from clicking.
    EXPECT_LE(std::abs(samples.front()), 32);
    EXPECT_LE(std::abs(samples.back()), 32);
  }
}

TEST_F(GameSounds, EveryTwoDiffer) {
  std::map<std::string, std::vector<std::int16_t>> sounds;
  for (const dribo::scene::SoundAsset& sound : dribo::scene::kGameSounds) {
    sounds[sound.name] = ReadSamples(FileOfSound(sound.path));
  }
  for (auto a = sounds.begin(); a != sounds.end(); ++a) {
    for (auto b = std::next(a); b != sounds.end(); ++b) {
      EXPECT_LT(Similarity(a->second, b->second), 0.5) << a->first << " and " << b->first;
    }
  }
}

}  // namespace
}  // namespace audio_test
