// ResAssets: the application-wide registry of shared templates and the menu sound, set by the
// scene. The first registry created stays in use; a later one destroys its own node.
#pragma once

#include "core/mono_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace dribo {

class ResAssets : public MonoSingleton<ResAssets, SingletonPolicy::kFirstWins> {
 public:
  /// The toast template (carries a UIToast).
  engine::Ref<engine::Node> layToast;
  /// The dialog-layer template: a full-screen image and a UIButton on one node, no children.
  engine::Ref<engine::Node> layDialog;
  /// The menu sound: back key and default button press.
  engine::AudioClip sMenu;
};

}  // namespace dribo
