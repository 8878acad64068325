#include "game/flow/play_data.h"

#include "engine/physics/physics_layers.h"

namespace dribo {

PlayData& PlayData::Instance() {
  static PlayData instance;
  return instance;
}

void PlayData::OnPlayStart() {
  score = 0;
  time = 0.0f;
  balls = 1;
  round = 0;
  fast = 1.0f;
  blocks.clear();
  props.clear();
}

namespace {

// The three layer numbers, looked up together on first use, in the order ball, block, wall.
struct LayerNumbers {
  std::int32_t ball = engine::NameToLayer("Layer10");
  std::int32_t block = engine::NameToLayer("Layer9");
  std::int32_t wall = engine::NameToLayer("Layer8");
};

const LayerNumbers& Layers() {
  static const LayerNumbers numbers;
  return numbers;
}

}  // namespace

std::int32_t DriboLayer::Ball() {
  return Layers().ball;
}
std::int32_t DriboLayer::Block() {
  return Layers().block;
}
std::int32_t DriboLayer::Wall() {
  return Layers().wall;
}

}  // namespace dribo
