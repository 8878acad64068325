/*
 * Runs tint cross-fades by keeping one record per fading graphic and letting a tween from 0 to 1
 * drive it. CrossFade prunes the list, adds the record and starts the tween, whose setter calls
 * Apply to find the record by graphic id and blend its two colours.
 */
#include "engine/ui/tint_fade.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

TintFades::TintFades(Engine& engine) : engine_(engine) {}

void TintFades::CrossFade(Graphic& graphic, Color tint, float seconds, bool realTime) {
  // Stop this graphic's running fade and forget finished ones, so the list stays as short as the
  // number of fades in flight.
  const ObjectId id = graphic.Id();
  std::erase_if(fades_, [&](Fade& fade) {
    // The kill comes before the activity test so that the same pass drops this graphic's record.
    // Apply stops at the first match and relies on there being one record per id.
    if (fade.id == id) fade.tween.Kill(false);
    return !fade.tween.IsActive();
  });
  // Written as a negation so that a NaN duration also sets the tint at once.
  if (!(seconds > 0.0f)) {
    graphic.SetTintColor(tint);
    return;
  }
  Fade& fade = fades_.emplace_back(Fade{id, {}, Ref<Graphic>(&graphic), graphic.TintColor(), tint});
  // The setter captures the id, not the record, because growing or pruning the vector moves
  // records.
  fade.tween = engine_.Get<TweenLibrary>().Value(
      0.0f, 1.0f, seconds, [this, id](float t) { Apply(id, t); }, Ref<Object>(&graphic));
  fade.tween.SetEase(Ease::kLinear).SetIndependentOfTimeScale(realTime);
}

void TintFades::Apply(ObjectId id, float t) const {
  for (const Fade& fade : fades_) {
    if (fade.id != id) continue;
    if (Graphic* g = fade.target.Get()) g->SetTintColor(LerpColor(fade.from, fade.tint, t));
    return;
  }
}

int TintFades::ActiveCount() const {
  return static_cast<int>(std::count_if(fades_.begin(), fades_.end(),
                                        [](const Fade& fade) { return fade.tween.IsActive(); }));
}

void CrossFadeTint(Graphic& graphic, Color tint, float seconds, bool realTime) {
  graphic.GetEngine().Get<TintFades>().CrossFade(graphic, tint, seconds, realTime);
}

}  // namespace engine
