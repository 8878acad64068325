// UIButton: the game's button. Every press plays its sound (also when the button is not
// interactable), and its state colour can tint the child graphics together with the button.
// Needs: the sound manager and the shared menu sound.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace dribo {

class UIButton : public engine::Button {
 public:
  /// Play a sound on every press.
  bool isSound = true;
  /// Tint child graphics with the button's state colour.
  bool colorChild = true;
  /// The graphics to tint; when empty, every graphic of the node and its active descendants.
  std::vector<engine::Ref<engine::Graphic>> items;
  /// Set by the template; nothing reads it.
  engine::Ref<engine::Node> icon;
  /// The caption.
  engine::Ref<engine::Text> label;
  /// The press sound; when empty, the shared menu sound.
  engine::AudioClip clip;

  /// Sets the caption's text when there is a caption.
  void SetText(const std::string& text);
  /// Plays the press sound when isSound.
  void SoundPlay();

  void OnPointerDown(const engine::PointerEventData& event) override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;
};

}  // namespace dribo
