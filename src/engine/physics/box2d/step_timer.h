// Box2D's step timers (b2Timer) as this build provides them. Box2D 2.4 times each part of every
// step and island for b2World::GetProfile, which the engine never reads; on Linux each reading is
// a gettimeofday call, a sixth of a 50-ball round's CPU. When Box2D is built from source for the
// game (scripts/install-box2d.sh), this unit stands in for the library's own b2_timer.cpp and its
// clock is off unless switched on. Built over the system's libbox2d, Box2D's timers always run.
#pragma once

namespace engine {

/// Switches the clock of Box2D's step timers on or off for the whole process (off at start; a
/// benchmark switches it on to keep the library's old cost beside the game's). Returns whether
/// the timers are now as asked: over the system's Box2D they always read the wall clock (off is
/// refused), and where Box2D's timer keeps no start time (WebAssembly) they never do (on is
/// refused).
bool SetBox2DStepTimers(bool on);

/// True while Box2D's step timers read the wall clock (always over the system's Box2D).
bool Box2DStepTimersOn();

}  // namespace engine
