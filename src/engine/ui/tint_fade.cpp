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
  std::erase_if(fades_, [&](std::pair<ObjectId, Tween>& fade) {
    if (fade.first == id) fade.second.Kill(false);
    return !fade.second.IsActive();
  });
  if (!(seconds > 0.0f)) {
    graphic.SetTintColor(tint);
    return;
  }
  const Color from = graphic.TintColor();
  Ref<Graphic> target(&graphic);
  Tween fade = engine_.Get<TweenLibrary>().Value(
      0.0f, 1.0f, seconds,
      [target, from, tint](float t) {
        if (Graphic* g = target.Get()) g->SetTintColor(LerpColor(from, tint, t));
      },
      Ref<Object>(&graphic));
  fade.SetEase(Ease::kLinear).SetIndependentOfTimeScale(realTime);
  fades_.emplace_back(id, fade);
}

int TintFades::ActiveCount() const {
  return static_cast<int>(std::count_if(fades_.begin(), fades_.end(),
                                        [](const auto& fade) { return fade.second.IsActive(); }));
}

void CrossFadeTint(Graphic& graphic, Color tint, float seconds, bool realTime) {
  graphic.GetEngine().Get<TintFades>().CrossFade(graphic, tint, seconds, realTime);
}

}  // namespace engine
