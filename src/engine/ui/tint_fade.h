// TintFades: cross-fades of a graphic's state tint (Graphic::TintColor), as a button's colour
// transition plays them. A graphic has at most one tint fade: a new one starts from the current
// tint and replaces the running one. Fades run on the tweening library, on real time when asked,
// so they play while the game's time scale is 0, and stop untouched when the graphic goes.
// Needs: the engine's tweening library.
#pragma once

#include <vector>

#include "engine/core/extension.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;
class Graphic;

class TintFades : public EngineExtension {
 public:
  explicit TintFades(Engine& engine);

  /// Fades the tint of `graphic` linearly to `tint` over `seconds` (at once for 0 or less), on
  /// real time with `realTime`, else on game time.
  void CrossFade(Graphic& graphic, Color tint, float seconds, bool realTime);

  /// Fades still running.
  int ActiveCount() const;

 private:
  struct Fade {
    ObjectId id;
    Tween tween;
    Ref<Graphic> target;
    Color from;
    Color tint;
  };
  /// Applies step `t` of the graphic's fade. The tween's setter captures only this and the id,
  /// which a std::function holds without allocating.
  void Apply(ObjectId id, float t) const;

  Engine& engine_;
  std::vector<Fade> fades_;  // storage kept: fades start without allocating once it has grown
};

/// CrossFade through the graphic's own engine.
void CrossFadeTint(Graphic& graphic, Color tint, float seconds, bool realTime = true);

}  // namespace engine
