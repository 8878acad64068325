// PreferenceUtil: the application-wide sound settings in the preferences store. There is no mute
// key: the sound counts as off while "SoundVol" is below 0.01, and switching it off stores 0.
// Static only.
#pragma once

#include <string_view>

#include "audio/preference_base.h"

namespace dribo {

class PreferenceUtil : public PreferenceBase {
 public:
  static constexpr std::string_view kSoundVol = "SoundVol";
  static constexpr std::string_view kMusicVol = "MusicVol";
  /// Volumes below this count as muted.
  static constexpr float kMuteBelow = 0.01f;

  PreferenceUtil() = delete;

  /// The stored sound volume, or `def`.
  static float GetSoundVol(float def = 1.0f);
  /// Stores `value` as the sound volume as it is (no clamping), then saves.
  static void SetSoundVol(float value);
  /// The stored music volume, or `def`.
  static float GetMusicVol(float def = 1.0f);
  /// Stores volume 0 when `value` is true, volume 1 when false.
  static void SetSoundMute(bool value);
  /// Whether the stored sound volume (1 when absent) is below 0.01.
  static bool GetSoundMute();
};

}  // namespace dribo
