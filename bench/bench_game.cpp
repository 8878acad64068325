// BM_GameRound: one volley of the real game, headless, in each of eight seeded games. A full field
// of nine rows born for 50 balls, 50 balls resting in the cage; each iteration builds those games
// (not timed), then times each from the release of the aim until the last ball is back in the
// cage. bullets:1 runs the
// same volley with every ball made a bullet (continuous collision between balls too), to show
// what that would cost beside the scene's own setting, bullets:0. parked:0 runs it with balls that
// stay awake at rest in the cage (none parked), Box2D's step timers reading the clock and its
// continuous collision computing every contact, the baseline beside parked:1, the game as it is.
// BM_GameRoundWarm times the volley after one to four whole untimed 50-ball volleys of the same
// game (warm_volleys): play's steady state, once the rounds before have made the effects' copies
// and grown the lists play needs. Its log keeps no lines (as a player's game does not; the other
// rows keep them, as tests do).
//   sim_speed         seconds of game time simulated per second of CPU time
//   allocs_per_frame  heap allocations per frame of the timed part, the round's last frame (a row
//                     born, the best score saved) included
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>

#include "bench_frame.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/physics/box2d/apart_contacts.h"
#include "engine/physics/box2d/step_timer.h"
#include "engine/physics/rigidbody2d.h"
#include "game/balls/dribo_dot.h"
#include "game/balls/dribo_emitter.h"
#include "game/field/dribo_blocks.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/play_data.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"
#include "scene/layout.h"

namespace {

// Several games: a volley's length swings widely with the smallest change to the simulation (one
// ball may bounce on for a long time), so one seed alone compares badly. (Seed 7's first volley
// finds a pickup: 51 balls.)
constexpr std::uint64_t kSeeds[] = {1, 2, 3, 4, 5, 6, 8, 9};
constexpr int kBalls = 50;
constexpr int kRowsToFill = 6;  // three first rows, six more: nine
constexpr int kCageColumns = 25;
constexpr float kCageLeft = -3.0f;
constexpr float kCageStep = 0.25f;
constexpr float kCageFirstRowY = 5.7f;
constexpr float kSettleSeconds = 2.0f;
constexpr engine::Vec2 kAim{1.3f, -2.0f};  // world point the finger ends on
constexpr float kRoundLimitSeconds = 600.0f;

/// Runs frames until every ball of the volley in flight is back; false after the limit.
bool FinishVolley(dribo::desktop::HeadlessGame& game, const dribo::DriboEmitter& emitter) {
  const double start = game.Engine().GetTime().GameTime();
  while (!(emitter.isAllBallInCage && !emitter.isShootOperate)) {
    if (game.Engine().GetTime().GameTime() - start > kRoundLimitSeconds) return false;
    game.Frame();
  }
  return true;
}

/// A press and a drag to the aim (screen positions from world points).
void PressAndAim(dribo::desktop::HeadlessGame& game) {
  engine::Input& input = game.Engine().Get<engine::Input>();
  input.PushPointer({engine::PointerPhase::kPress,
                     dribo::desktop::WorldToScreen(game.Engine(), {0.3f, -0.5f}), 0});
  game.Frame();
  input.PushPointer(
      {engine::PointerPhase::kDrag, dribo::desktop::WorldToScreen(game.Engine(), kAim), 0});
  game.Frame();
}

void Release(dribo::desktop::HeadlessGame& game) {
  game.Engine().Get<engine::Input>().PushPointer(
      {engine::PointerPhase::kRelease, dribo::desktop::WorldToScreen(game.Engine(), kAim), 0});
}

/// Everything but the release: a game with 50 balls in the cage, all of them waiting to be fired,
/// and nine rows of blocks; the finger pressed and dragged to the aim. False when it went wrong.
bool PrepareRound(dribo::desktop::HeadlessGame& game, bool bullets, bool parked, int rowsToFill) {
  using namespace dribo;
  game.RunFor(0.2f);  // the activity's delayed start: a new game on the home screen
  DriboActivity& activity = *DriboActivity::Instance();
  DriboEmitter& emitter = *activity.emitter;

  // 49 more balls, as pickups would have given, resting in the cage.
  engine::Node& balls = *emitter.balls;
  DriboDot& first = *balls.Child(0)->GetComponent<DriboDot>();
  first.parkInCage = parked;  // the copies take it over
  for (int i = 1; i < kBalls; ++i) first.Plus();
  for (int i = 1; i < balls.ChildCount(); ++i) {
    engine::Node& ball = *balls.Child(i);
    const int row = (i - 1) / kCageColumns;
    const int column = (i - 1) % kCageColumns;
    ball.SetPosition({kCageLeft + kCageStep * static_cast<float>(column),
                      kCageFirstRowY + kCageStep * static_cast<float>(row), 0.0f});
    ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({});
  }
  // A first volley of the one ball waiting: its return ends the round, which lines up every ball
  // for the next release.
  PressAndAim(game);
  Release(game);
  game.Frame();
  if (!emitter.isShootOperate || !FinishVolley(game, emitter)) return false;

  // Rows born for 50 balls from the first one on, moved up until the field is full.
  DriboBlocks& field = *activity.blocks;
  field.OnPlayStart();
  for (int i = 0; i < rowsToFill; ++i) field.NextRound();
  if (bullets) {
    for (int i = 0; i < balls.ChildCount(); ++i) {
      balls.Child(i)->GetComponent<engine::Rigidbody2D>()->SetBullet(true);
    }
  }
  game.RunFor(kSettleSeconds);
  PressAndAim(game);
  return PlayData::Instance().balls == kBalls &&
         static_cast<int>(emitter.prepareList.size()) == kBalls && activity.isPlaying;
}

/// One untimed 50-ball volley and the aim for the next; false when the game did not come back to
/// 50 balls waiting.
bool WarmUp(dribo::desktop::HeadlessGame& game) {
  using namespace dribo;
  DriboActivity& activity = *DriboActivity::Instance();
  DriboEmitter& emitter = *activity.emitter;
  Release(game);
  game.Frame();
  if (!emitter.isShootOperate || !FinishVolley(game, emitter)) return false;
  game.RunFor(kSettleSeconds);
  PressAndAim(game);
  return static_cast<int>(emitter.prepareList.size()) == kBalls && activity.isPlaying;
}

/// Which volley of its game a row times.
struct RoundSetup {
  bool bullets = false;
  bool parked = true;
  int warmVolleys = 0;  // untimed 50-ball volleys before, with a log that keeps no lines
};

/// What the timed volleys added up to.
struct Totals {
  double gameSeconds = 0.0;
  std::int64_t frames = 0;
  std::uint64_t allocations = 0;
};

/// Builds the game of `seed` (not timed) and times its volley; false, with the error set, when
/// it went wrong. Called with the timing paused, returns with it paused.
bool TimeVolley(benchmark::State& state, const RoundSetup& setup, std::uint64_t seed,
                Totals& totals) {
  dribo::desktop::HeadlessGameSettings settings;
  settings.seed = seed;
  settings.quietLog = true;
  dribo::desktop::HeadlessGame game(settings);
  if (setup.warmVolleys > 0) game.Engine().GetLog().SetCapture(false);
  // Each warm-up's round end births a row too: as many fewer beforehand keep the field at nine.
  bool ready = PrepareRound(game, setup.bullets, setup.parked, kRowsToFill - setup.warmVolleys);
  for (int i = 0; ready && i < setup.warmVolleys; ++i) ready = WarmUp(game);
  if (!ready) {
    state.SkipWithError("the game did not come to 50 balls waiting over a full field");
    return false;
  }
  const dribo::DriboEmitter& emitter = *dribo::DriboActivity::Instance()->emitter;
  engine::Engine& engine = game.Engine();
  Release(game);
  const double start = engine.GetTime().GameTime();
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  state.ResumeTiming();

  bool fired = false;
  while (true) {
    game.Frame();
    ++totals.frames;
    fired = fired || emitter.isShootOperate;
    if (fired && emitter.isAllBallInCage && !emitter.isShootOperate) break;
    if (engine.GetTime().GameTime() - start > kRoundLimitSeconds) break;
  }

  state.PauseTiming();
  totals.allocations += bench::AllocationCount() - allocationsBefore;
  totals.gameSeconds += engine.GetTime().GameTime() - start;
  if (!fired || !emitter.isAllBallInCage) {
    state.SkipWithError("the volley did not come back");
    return false;
  }
  return true;
}

void PlayRounds(benchmark::State& state, const RoundSetup& setup) {
  Totals totals;
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::uint64_t seed : kSeeds) {
      ok = ok && TimeVolley(state, setup, seed, totals);
    }
    if (!ok) break;  // the error is set; the timing stays paused
    state.ResumeTiming();
  }
  const double gameSeconds = totals.gameSeconds;
  const auto frames = static_cast<double>(totals.frames);
  const double volleys = static_cast<double>(state.iterations()) * std::size(kSeeds);
  state.counters["sim_speed"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames > 0 ? static_cast<double>(totals.allocations) / frames : 0.0);
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds / volleys);
  state.counters["frames"] = benchmark::Counter(frames / volleys);
}

void BM_GameRound(benchmark::State& state) {
  const bool baseline = state.range(1) == 0;
  engine::SetBox2DStepTimers(baseline);
  engine::SetBox2DSkipsApartContacts(!baseline);
  PlayRounds(state, {.bullets = state.range(0) != 0, .parked = !baseline});
  engine::SetBox2DStepTimers(false);
  engine::SetBox2DSkipsApartContacts(true);
}
BENCHMARK(BM_GameRound)
    ->ArgNames({"bullets", "parked"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_GameRoundWarm(benchmark::State& state) {
  PlayRounds(state, {.warmVolleys = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_GameRoundWarm)
    ->ArgName("warm_volleys")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
