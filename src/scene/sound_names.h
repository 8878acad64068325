// The game's sounds: their names and resource paths under the assets folder. The build's sound
// tool (tools/synth) writes one WAV file per entry, <assets>/<path>.wav, and the scene loads each
// clip by its path. Keep each path written once, here: the build reads this file for the list of
// files it makes.
#pragma once

#include <array>

namespace dribo::scene {

struct SoundAsset {
  const char* name;
  const char* path;
};

inline constexpr SoundAsset kSoundMenu{"sMenu", "Sounds/sMenu"};              // menu tap, back key
inline constexpr SoundAsset kSoundHit{"sHit", "Sounds/sHit"};                 // ball hits a block
inline constexpr SoundAsset kSoundHitLarge{"sHitLarge", "Sounds/sHitLarge"};  // large ball hits
inline constexpr SoundAsset kSoundLift{"sLift", "Sounds/sLift"};              // ball lifted up
inline constexpr SoundAsset kSoundShot{"sShot", "Sounds/sShot"};              // ball fired
inline constexpr SoundAsset kSoundWarning{"sWarning", "Sounds/sWarning"};     // blocks near line
inline constexpr SoundAsset kSoundGameOver{"sGameOver", "Sounds/sGameOver"};  // game over

inline constexpr std::array<SoundAsset, 7> kGameSounds{
    kSoundMenu, kSoundHit, kSoundHitLarge, kSoundLift, kSoundShot, kSoundWarning, kSoundGameOver};

}  // namespace dribo::scene
