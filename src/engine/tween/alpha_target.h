// AlphaTarget: anything whose opacity a fade tween can drive (UI graphics, canvas groups). The
// tweening library owns the interface so that it needs nothing of the modules that implement it.
#pragma once

namespace engine {

class AlphaTarget {
 public:
  /// Opacity from 0 (invisible) to 1 (opaque).
  virtual float Alpha() const = 0;
  /// Sets the opacity; values are taken as given.
  virtual void SetAlpha(float alpha) = 0;

 protected:
  AlphaTarget() = default;
  AlphaTarget(const AlphaTarget&) = default;
  AlphaTarget& operator=(const AlphaTarget&) = default;
  ~AlphaTarget() = default;
};

}  // namespace engine
