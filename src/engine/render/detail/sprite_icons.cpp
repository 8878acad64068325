/*
 * Draws the icons as formulas: give one a point and it returns the signed distance to the icon's
 * edge. The functions keep no state; they measure the point against a few primitives, join the
 * parts with Union, trim with Intersect and cut holes with Subtract. Parts overlap slightly where
 * they should look joined, so moving one may open a seam. A hole is cut after the parts it passes
 * through are joined, otherwise a later part would fill it again.
 */
#include "engine/render/detail/sprite_icons.h"

#include <cmath>

#include "engine/render/detail/sdf.h"

namespace engine::icons {

using namespace engine::sdf;

namespace {
/// Rounds the corners of a shape by `r` (the shape grows by r; callers shrink it first).
float Rounded(float d, float r) {
  return d - r;
}

// Shared by SoundOn and SoundOff. It ends at about x -0.01, which leaves the right half of the
// cell for waves or a cross.
float Speaker(Vec2 p) {
  const float body = Box(p, {-0.24f, 0.0f}, {0.07f, 0.1f}, 0.015f);
  const float cone = Polygon(p, {{-0.2f, 0.1f}, {-0.02f, 0.27f}, {-0.02f, -0.27f}, {-0.2f, -0.1f}});
  return Union(body, Rounded(cone, 0.01f));
}
}  // namespace

float Pause(Vec2 p) {
  return Union(Box(p, {-0.13f, 0.0f}, {0.075f, 0.3f}, 0.03f),
               Box(p, {0.13f, 0.0f}, {0.075f, 0.3f}, 0.03f));
}

float Play(Vec2 p) {
  return Rounded(Polygon(p, {{-0.18f, 0.28f}, {-0.18f, -0.28f}, {0.3f, 0.0f}}), 0.03f);
}

float Gear(Vec2 p) {
  float d = Circle(p, {}, 0.29f);
  for (int i = 0; i < 8; ++i) {
    // Turning the point back by 45 degrees a step equals turning the tooth forward, so one box at
    // the top serves all eight teeth.
    const Vec2 q = Rotate(p, -45.0f * static_cast<float>(i));
    // The tooth runs from 0.25 to 0.43 above the centre, so its foot is buried in the disc of
    // radius 0.29.
    d = Union(d, Box(q, {0.0f, 0.34f}, {0.07f, 0.09f}, 0.02f));
  }
  return Subtract(d, Circle(p, {}, 0.12f));
}

float Question(Vec2 p) {
  // Runs counter-clockwise from the bottom, over the right side and top, to just above the left.
  // Its start, (0, -0.03), is where the stem begins.
  const float hook = Arc(p, {0.0f, 0.13f}, 0.16f, 0.055f, -90.0f, 165.0f);
  const float stem = Segment(p, {0.0f, -0.03f}, {0.0f, -0.1f}, 0.055f);
  const float dot = Circle(p, {0.0f, -0.29f}, 0.065f);
  return Union(Union(hook, stem), dot);
}

float Trophy(Vec2 p) {
  // p.y - 0.33 is the distance to a half-plane, negative below that height; the intersection
  // slices off the circle's top and leaves a bowl.
  const float bowl = Intersect(Circle(p, {0.0f, 0.3f}, 0.27f), p.y - 0.33f);
  const float rim = Box(p, {0.0f, 0.31f}, {0.27f, 0.035f}, 0.01f);
  const float handles = Union(Arc(p, {-0.25f, 0.2f}, 0.09f, 0.03f, 90.0f, 270.0f),
                              Arc(p, {0.25f, 0.2f}, 0.09f, 0.03f, -90.0f, 90.0f));
  const float stem = Box(p, {0.0f, -0.1f}, {0.045f, 0.1f});
  const float base = Box(p, {0.0f, -0.27f}, {0.17f, 0.06f}, 0.02f);
  return Union(Union(Union(bowl, rim), handles), Union(stem, base));
}

float Share(Vec2 p) {
  const Vec2 a{0.2f, 0.26f};
  const Vec2 b{-0.2f, 0.0f};
  const Vec2 c{0.2f, -0.26f};
  float d = Union(Union(Circle(p, a, 0.1f), Circle(p, b, 0.1f)), Circle(p, c, 0.1f));
  d = Union(d, Segment(p, a, b, 0.035f));
  return Union(d, Segment(p, b, c, 0.035f));
}

float Star(Vec2 p) {
  Vec2 points[10];
  for (int i = 0; i < 10; ++i) {
    const float radius = (i % 2 == 0) ? 0.42f : 0.18f;
    // Even corners are the tips and odd ones the notches; ten steps of 36 degrees close the
    // circle.
    points[i] = Rotate({0.0f, radius}, 36.0f * static_cast<float>(i));
    // Tips reach 0.42 up but only about 0.34 down (0.42 times cos 36), so a small shift down
    // centres the star.
    points[i].y -= 0.03f;
  }
  return Rounded(Polygon(p, std::span<const Vec2>(points, 10)), 0.02f);
}

float Home(Vec2 p) {
  const float roof = Rounded(Polygon(p, {{-0.34f, 0.02f}, {0.0f, 0.33f}, {0.34f, 0.02f}}), 0.02f);
  const float body = Box(p, {0.0f, -0.15f}, {0.23f, 0.18f}, 0.02f);
  const float door = Box(p, {0.0f, -0.22f}, {0.065f, 0.12f}, 0.02f);
  // The door reaches down to -0.34, past the body's lower edge at -0.33, so the opening has no
  // sill.
  return Subtract(Union(roof, body), door);
}

float Replay(Vec2 p) {
  constexpr float kEnd = 50.0f;  // the arrow's end, on the ring; the gap lies beyond it
  // The ring covers 100 to 410 degrees, leaving a gap from 50 to 100 for the arrowhead to point
  // into.
  const float ring = Arc(p, {}, 0.26f, 0.055f, kEnd + 50.0f, kEnd + 360.0f);
  const Vec2 tip = Rotate({0.26f, 0.0f}, kEnd);
  const Vec2 radial{std::cos(kEnd * kDegToRad), std::sin(kEnd * kDegToRad)};
  const Vec2 along{-radial.y, radial.x};  // counter-clockwise, the way the ring runs
  const float head = Polygon(p, {tip + radial * 0.14f, tip - radial * 0.14f, tip + along * 0.16f});
  return Union(ring, head);
}

float SoundOn(Vec2 p) {
  const float waves = Union(Arc(p, {-0.02f, 0.0f}, 0.15f, 0.035f, -50.0f, 50.0f),
                            Arc(p, {-0.02f, 0.0f}, 0.28f, 0.035f, -50.0f, 50.0f));
  return Union(Speaker(p), waves);
}

float SoundOff(Vec2 p) {
  const float cross = Union(Segment(p, {0.1f, 0.12f}, {0.34f, -0.12f}, 0.04f),
                            Segment(p, {0.1f, -0.12f}, {0.34f, 0.12f}, 0.04f));
  return Union(Speaker(p), cross);
}

float Close(Vec2 p) {
  return Union(Segment(p, {-0.27f, -0.27f}, {0.27f, 0.27f}, 0.065f),
               Segment(p, {-0.27f, 0.27f}, {0.27f, -0.27f}, 0.065f));
}

float Video(Vec2 p) {
  const float body = Box(p, {-0.08f, 0.0f}, {0.24f, 0.18f}, 0.05f);
  const float lens = Rounded(Polygon(p, {{0.13f, 0.0f}, {0.34f, 0.16f}, {0.34f, -0.16f}}), 0.02f);
  const float play = Polygon(p, {{-0.15f, 0.09f}, {-0.15f, -0.09f}, {0.0f, 0.0f}});
  return Subtract(Union(body, lens), play);
}

// The index finger reaches 0.41 while the other two stop near 0.1, which makes the hand point up.
// Fingers start inside the palm so that no seam shows.
float Hand(Vec2 p) {
  const float index = Segment(p, {-0.06f, -0.02f}, {-0.06f, 0.34f}, 0.07f);
  const float palm = Box(p, {0.05f, -0.17f}, {0.18f, 0.18f}, 0.08f);
  const float middle = Segment(p, {0.06f, -0.02f}, {0.06f, 0.07f}, 0.06f);
  const float ring = Segment(p, {0.16f, -0.03f}, {0.16f, 0.04f}, 0.055f);
  const float thumb = Segment(p, {-0.14f, -0.2f}, {-0.28f, -0.02f}, 0.06f);
  return Union(Union(Union(index, palm), Union(middle, ring)), thumb);
}

}  // namespace engine::icons
