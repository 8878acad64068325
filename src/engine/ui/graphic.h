// Graphic: the base of everything the UI draws with a colour (images and text labels).
// Image and Text are its two kinds. Drawing comes with the renderer; here they hold their state.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/alpha_target.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Graphic : public Component, public AlphaTarget {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// The colour's alpha (fades drive it; red, green and blue stay).
  float Alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }

  /// Whether pointer events can hit this graphic (its node's rectangle).
  bool raycastTarget = true;

  /// State tint (a button's colour transition, see tint_fade.h), multiplied channel by channel into
  /// the colour when drawn; white by default. Kept apart from the colour so that fades of the
  /// colour and tints do not overwrite each other.
  Color TintColor() const { return tint_; }
  void SetTintColor(Color tint) { tint_ = tint; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color color_;
  Color tint_;
};

/// A rectangle filled with a sprite (or plain colour) in the UI.
class Image : public Graphic {
 public:
  /// Name of the sprite drawn; empty draws the plain colour.
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

  /// Drawn as nine pieces: corners kept at `sliceBorder`, edges and middle stretched (for sprites
  /// made for it, such as the rounded rectangle; others draw whole).
  bool sliced = false;
  /// Size of the unstretched corners in canvas units (at most half the rectangle).
  float sliceBorder = 24.0f;

 private:
  std::string sprite_;
};

/// A text label in the UI.
class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  /// Em size in canvas units.
  float fontSize = 32.0f;
  /// Where the text sits in its node's rectangle.
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  bool bold = false;
  /// Breaks lines at spaces to stay within the rectangle's width.
  bool wrap = true;

 private:
  std::string text_;
};

}  // namespace engine
