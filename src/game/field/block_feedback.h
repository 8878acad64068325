// What the player sees of the blocks beyond their numbers: a hit flashes a block towards white and
// punches its sprite out for a moment, a burst takes the colour of its block, the field's items
// glide up into their new places after a volley, and the block that crossed the game-over line
// blinks while the line flashes, until the game-over dialog comes. Only the looks change (sizes,
// colours, drawing offsets), never a node's place or scale, so the physics stays as it was.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace dribo {

class ItemBlock;

/// A hit: the block's sprite flashes towards white and grows a little, back over 0.2 s of game
/// time. A second hit first finishes the first one's flash.
void PlayHitFeedback(ItemBlock& block);

/// Real seconds an item's look takes to glide into its place after the field moved.
inline constexpr float kSlideSeconds = 0.25f;

/// The field moved `item` up by `rise` world units at once: its sprites and labels are drawn that
/// far below and glide up to it over kSlideSeconds of real time (easing out). Tagged with the
/// node's key, so clearing the node's actions puts the look in place.
void SlideIn(engine::Node& item, float rise);

/// Gives every sprite of a burst effect `color`, keeping each one's opacity.
void TintBurst(engine::Node& burst, engine::Color color);

/// The game is decided by `block`: it blinks towards white until it goes, and `line` flashes
/// for a second, both on real time (the game clock stops at a game over).
void MarkCrossing(ItemBlock& block, engine::Node& line);

}  // namespace dribo
