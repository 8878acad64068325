/*
 * Feeds a recording back into the engine frame by frame and stops at the first difference. The
 * host calls BeforeFrame(), runs one engine frame with the time step it returns, then calls
 * AfterFrame(); both read the frame at the same index, which only AfterFrame() advances.
 * SkipToWatch() runs that cycle by itself.
 */
#include "replay/player.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/entropy.h"
#include "replay/host_answers.h"

namespace dribo::replay {

void PrepareEngine(engine::Engine& engine, const Header& header) {
  engine.GetScreen().SetSize(header.screenWidth, header.screenHeight);
  engine.Get<engine::EntropySource>().UseSeed(header.seed);
}

Player::Player(engine::Engine& engine, Replay replay)
    : engine_(engine), replay_(std::move(replay)) {
  engine_.Get<HostAnswers>().UseRecorded();
  // Recorder::Open() makes the same call, so recording and replay start from the same statics.
  ResetGameStatics(engine_);
}

float Player::BeforeFrame() {
  if (Done()) return 1.0f / 60.0f;  // nothing left to feed: a quiet frame
  const Frame& frame = replay_.frames.at(next_);
  if (frame.size) engine_.GetScreen().SetSize(frame.size->first, frame.size->second);
  HostAnswers& answers = engine_.Get<HostAnswers>();
  for (const Answer& answer : frame.answers) answers.Replayed(answer);
  engine::Input& input = engine_.Get<engine::Input>();
  for (const engine::AppEvent event : frame.app) input.PushAppEvent(event);
  for (const engine::PointerEvent& event : frame.pointers) input.PushPointer(event);
  if (frame.hover) input.PushHover(*frame.hover);
  if (frame.backKey) input.PushBackKeyReleased();
  if (frame.pauseKey) input.PushPauseKeyReleased();
  return frame.seconds;
}

// With `watchFrom` 120, the frames at index 0 to 119 run here and the one at index 120 is the
// first to be drawn. The renderer is put back after a difference too.
bool Player::SkipToWatch() {
  engine::RenderSystem* renderer = engine_.Renderer();
  engine_.AttachRenderer(nullptr);
  bool same = true;
  while (same && Frames() < replay_.watchFrom && !Done()) {
    engine_.Frame(BeforeFrame());
    same = AfterFrame();
  }
  engine_.AttachRenderer(renderer);
  return same;
}

bool Player::AfterFrame() {
  if (Done()) return error_.empty();
  // Advanced before the comparison, so messages count frames from 1.
  const Frame& frame = replay_.frames.at(next_++);
  const std::optional<Check> check = rounds_.AfterFrame();
  if (check == frame.check) {
    // A recording without its end line has no final state to compare with, so it ends as a match.
    if (next_ < replay_.frames.size() || !replay_.closed) return true;
    const Check last = CurrentCheck();
    if (last == replay_.last) return true;
    error_ = fmt::format(
        "the replay ends in another state than its recording at frame {}: "
        "recorded {}, played {}",
        next_, CheckText(replay_.last), CheckText(last));
    return false;
  }
  const std::string recorded = frame.check ? CheckText(*frame.check) : "no new round";
  const std::string played = check ? CheckText(*check) : "no new round";
  error_ = fmt::format("the replay differs from its recording at frame {}: recorded {}, played {}",
                       next_, recorded, played);
  return false;
}

}  // namespace dribo::replay
