/*
 * Answers a clip handle's questions from the shared record behind it, with blank defaults for the
 * empty handle; samples are released through the Audio that loaded the clip.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio.h"
#include "engine/audio/detail/audio_clip_impl.h"

namespace engine {

namespace {
// One static string, so Name() and Path() can return a reference even when there is no record.
const std::string& NoText() {
  static const std::string empty;
  return empty;
}
}  // namespace

detail::ClipData::~ClipData() {
  if (audio != nullptr) audio->ReleaseSamples(*this);
}

const std::string& AudioClip::Name() const {
  return data_ ? data_->name : NoText();
}
const std::string& AudioClip::Path() const {
  return data_ ? data_->path : NoText();
}
float AudioClip::Length() const {
  return data_ ? data_->length : 0.0f;
}
bool AudioClip::IsLoaded() const {
  return data_ && data_->samples != nullptr;
}

void AudioClip::UnloadAudioData() const {
  if (data_ && data_->audio != nullptr) data_->audio->ReleaseSamples(*data_);
}

}  // namespace engine
