// ResAssets: the application-wide registry of shared templates and the menu sound, set by the
// scene. The first registry created stays in use; a later one destroys its own node.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace dribo {

class ResAssets : public engine::Component {
 public:
  ~ResAssets() override;

  /// The toast template (carries a UIToast).
  engine::Ref<engine::Node> layToast;
  /// The dialog-layer template: a full-screen image and a UIButton on one node, no children.
  engine::Ref<engine::Node> layDialog;
  /// The menu sound: back key and default button press.
  engine::AudioClip sMenu;

  static ResAssets* Instance() { return instance_; }

  void Awake() override;

 private:
  static ResAssets* instance_;
};

}  // namespace dribo
