/*
 * Rewrites the label only when the count differs from the last one written; shown_ starts at -1,
 * so a first count of 0 is written too.
 */
#include "scene/ball_count.h"

#include "engine/render/text_label.h"
#include "game/flow/play_data.h"

namespace dribo::scene {

std::string BallCount::TextFor(std::int32_t balls) {
  return std::to_string(balls) + (balls == 1 ? " ball" : " balls");
}

void BallCount::Update() {
  const std::int32_t balls = PlayData::Instance().balls;
  engine::TextLabel* text = label.Get();
  if (text == nullptr || balls == shown_) return;
  text->SetText(TextFor(balls));
  shown_ = balls;
}

}  // namespace dribo::scene
