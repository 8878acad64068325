/*
 * Keeps the volume settings as floats in the store; unmuting writes 1, so the volume held before
 * muting does not come back.
 */
#include "audio/preference_util.h"

namespace dribo {

float PreferenceUtil::GetSoundVol(float def) {
  return GetFloat(kSoundVol, def);
}

void PreferenceUtil::SetSoundVol(float value) {
  PutFloat(kSoundVol, value);
}

float PreferenceUtil::GetMusicVol(float def) {
  return GetFloat(kMusicVol, def);
}

void PreferenceUtil::SetSoundMute(bool value) {
  SetSoundVol(value ? 0.0f : 1.0f);
}

bool PreferenceUtil::GetSoundMute() {
  return GetSoundVol(1.0f) < kMuteBelow;
}

}  // namespace dribo
