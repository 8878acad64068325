#include "game/balls/shoot_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "game/balls/aiming_utils.h"

namespace dribo {

namespace {
// The guide is the node carrying this component; `line` names it in the scene data.
engine::Node& GuideOf(const engine::Ref<engine::Node>& line, engine::Node& own) {
  engine::Node* node = line.Get();
  return node != nullptr ? *node : own;
}
}  // namespace

void ShootLine::OnTouchMove(engine::Vec3 worldPos) {
  ShowLine();
  UpdateEmitter(Utils::xAxleVTD(GetVector(worldPos)), worldPos.y);
}

void ShootLine::UpdateEmitter(float rot, float height) {
  const float r = std::fmod(rot, 360.0f);
  // Unturned, the guide points straight down (270 degrees), hence the quarter turn.
  GuideOf(line, GetNode()).SetRotation(r + 90.0f);
  float s = static_cast<float>(1.0 + (-0.2 - static_cast<double>(height)) * 0.5);
  s = std::max(s, 1.0f);
  s = std::min(s, 3.5f);
  if (engine::Node* dots = balls.Get()) dots->SetLocalScale({s, s, s});
}

void ShootLine::ShowLine() {
  GuideOf(line, GetNode()).SetActive(true);
}

void ShootLine::HideLine() {
  GuideOf(line, GetNode()).SetActive(false);
}

engine::Vec2 ShootLine::GetVector(engine::Vec3 pos) {
  // The pointer seen from a point 2 / (|x| + 0.01) above it on the centre line: only the sideways
  // offset turns the aim, and the aim never reaches the horizontal.
  const float x = pos.x;
  return {x, -2.0f / (std::fabs(x) + 0.01f)};
}

}  // namespace dribo
