// The game's icons as signed distances over the sprite cell [-0.5, 0.5] squared (y up): negative
// inside. The sprite sheet turns each into an anti-aliased white-on-transparent sprite.
#pragma once

#include "engine/core/math.h"

namespace engine::icons {

float Pause(Vec2 p);
float Play(Vec2 p);
float Gear(Vec2 p);
float Question(Vec2 p);
float Trophy(Vec2 p);
float Share(Vec2 p);
float Star(Vec2 p);
float Home(Vec2 p);
float Replay(Vec2 p);
float SoundOn(Vec2 p);
float SoundOff(Vec2 p);
float Close(Vec2 p);
float Video(Vec2 p);
float Hand(Vec2 p);

}  // namespace engine::icons
