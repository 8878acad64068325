// Box2D's continuous collision as this build provides it. Box2D 2.4 computes, at every step, the
// time of impact of every contact of a moving body, though most join shapes whose bounding boxes
// over the step lie apart and cannot touch within it. When Box2D is built from source for the game
// (scripts/install-box2d.sh) it skips those contacts (scripts/box2d-skip-apart-toi.patch), with the
// same results; built over the system's libbox2d it computes them all.
#pragma once

namespace engine {

/// Switches the skipping of contacts whose shapes cannot touch within a step on or off for the
/// whole process (on at start; a benchmark switches it off to keep the library's old cost beside
/// the game's). Returns whether it is now as asked: over the system's Box2D it is always off (on is
/// refused).
bool SetBox2DSkipsApartContacts(bool on);

/// True while Box2D's continuous collision skips the contacts that cannot touch within a step.
bool Box2DSkipsApartContacts();

}  // namespace engine
