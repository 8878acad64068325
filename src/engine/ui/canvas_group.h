// CanvasGroup: a group alpha multiplied into every graphic of its node and descendants.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
