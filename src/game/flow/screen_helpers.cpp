/*
 * Turns a count of seconds into clock text and reports parts that a scene failed to supply.
 */
#include "game/flow/screen_helpers.h"

#include <fmt/core.h>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace dribo {

std::string CommUtil::TimerToMMSS(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int32_t m = seconds / 60;
  const std::int32_t r = seconds % 60;
  // Two digits at least on each side: a leading zero below 10 minutes and below 10 seconds.
  const bool oneDigitMinutes = seconds < 600;
  const bool oneDigitSeconds = r < 10;
  // The format strings do no padding, so each needed zero is written out: 725 gives m = 12 and r =
  // 5, hence "12:05".
  if (oneDigitMinutes && oneDigitSeconds) return fmt::format("0{0}:0{1}", m, r);
  if (oneDigitMinutes) return fmt::format("0{0}:{1}", m, r);
  if (oneDigitSeconds) return fmt::format("{0}:0{1}", m, r);
  return fmt::format("{0}:{1}", m, r);
}

void CommUtil::ReportMissingPart(const engine::Component& owner, std::string_view part) {
  // Logged ahead of the assertion, so a debug build that stops there has already named the node
  // and the part.
  owner.GetEngine().GetLog().Error("{}: the scene gives no {}", owner.GetNode().Name(), part);
  ENGINE_ASSERT(false && "a part named in the scene data is missing");
}

}  // namespace dribo
