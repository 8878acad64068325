#include "engine/render/sprite_sheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/detail/sdf.h"
#include "engine/render/detail/sprite_icons.h"
#include "engine/render/sprite_names.h"

namespace engine {

namespace {

struct Texel {
  float alpha;
  float value;  // brightness of the white
};

using Painter = Texel (*)(Vec2 p, float pixel);

struct SpriteDef {
  const char* name;
  int size;    // square cell, pixels
  int border;  // slicing border, pixels
  Painter paint;
};

/// A plain shape: coverage of the signed distance, full brightness.
template <float (*Distance)(Vec2)>
Texel Shape(Vec2 p, float pixel) {
  return {sdf::Coverage(Distance(p), pixel), 1.0f};
}

// Shapes reach half a pixel into their cell's outermost pixels, which are therefore half
// covered: an anti-aliased rim even on straight edges.
constexpr float kInset = 0.5f / 128.0f;

float CircleShape(Vec2 p) {
  return sdf::Circle(p, {}, 0.5f - kInset);
}
float SquareShape(Vec2 p) {
  return sdf::Box(p, {}, {0.5f - kInset, 0.5f - kInset});
}
float RoundedRectShape(Vec2 p) {
  return sdf::Box(p, {}, {0.5f - 0.5f / 64.0f, 0.5f - 0.5f / 64.0f}, 0.3f);
}
float TriangleShape(Vec2 p) {
  return sdf::RegularPolygon(p, 3, 0.5f - kInset);
}
float PentagonShape(Vec2 p) {
  return sdf::RegularPolygon(p, 5, 0.5f - kInset);
}
float HexagonShape(Vec2 p) {
  return sdf::RegularPolygon(p, 6, 0.5f - kInset);
}

Texel Ball(Vec2 p, float pixel) {
  const float alpha = sdf::Coverage(CircleShape(p), pixel);
  // Brightest at a highlight towards the upper left, a little darker towards the rim.
  const float fromHighlight = (p - Vec2{-0.16f, 0.16f}).Length() / 0.66f;
  const float t = std::clamp(fromHighlight, 0.0f, 1.0f);
  return {alpha, 1.0f - 0.3f * t * t};
}

Texel SoftDot(Vec2 p, float /*pixel*/) {
  const float r = std::clamp(p.Length() / 0.5f, 0.0f, 1.0f);
  const float falloff = 1.0f - r * r;
  return {falloff * falloff, 1.0f};
}

Texel White(Vec2 /*p*/, float /*pixel*/) {
  return {1.0f, 1.0f};
}

constexpr SpriteDef kSprites[] = {
    {"white", 4, 0, White},
    {sprites::kCircle, 128, 0, Shape<CircleShape>},
    {sprites::kSquare, 128, 0, Shape<SquareShape>},
    {sprites::kRoundedRect, 64, 24, Shape<RoundedRectShape>},
    {sprites::kTriangle, 128, 0, Shape<TriangleShape>},
    {sprites::kPentagon, 128, 0, Shape<PentagonShape>},
    {sprites::kHexagon, 128, 0, Shape<HexagonShape>},
    {sprites::kBall, 128, 0, Ball},
    {sprites::kDot, 64, 0, SoftDot},
    {sprites::kIconPause, 128, 0, Shape<icons::Pause>},
    {sprites::kIconPlay, 128, 0, Shape<icons::Play>},
    {sprites::kIconSettings, 128, 0, Shape<icons::Gear>},
    {sprites::kIconHelp, 128, 0, Shape<icons::Question>},
    {sprites::kIconLeaderboard, 128, 0, Shape<icons::Trophy>},
    {sprites::kIconShare, 128, 0, Shape<icons::Share>},
    {sprites::kIconStar, 128, 0, Shape<icons::Star>},
    {sprites::kIconHome, 128, 0, Shape<icons::Home>},
    {sprites::kIconReplay, 128, 0, Shape<icons::Replay>},
    {sprites::kIconSoundOn, 128, 0, Shape<icons::SoundOn>},
    {sprites::kIconSoundOff, 128, 0, Shape<icons::SoundOff>},
    {sprites::kIconClose, 128, 0, Shape<icons::Close>},
    {sprites::kIconVideo, 128, 0, Shape<icons::Video>},
    {sprites::kIconHand, 128, 0, Shape<icons::Hand>},
};
constexpr int kWhiteIndex = 0;
constexpr int kGap = 2;

void Paint(const SpriteDef& def, const PixelRect& at, int sheetWidth, std::uint8_t* pixels) {
  const float pixel = 1.0f / static_cast<float>(def.size);
  for (int y = 0; y < at.height; ++y) {
    for (int x = 0; x < at.width; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 0.5f,
                   0.5f - (static_cast<float>(y) + 0.5f) * pixel};
      const Texel t = def.paint(p, pixel);
      const auto value =
          static_cast<std::uint8_t>(std::lround(std::clamp(t.value, 0.0f, 1.0f) * 255));
      const auto alpha =
          static_cast<std::uint8_t>(std::lround(std::clamp(t.alpha, 0.0f, 1.0f) * 255));
      std::uint8_t* out = pixels + (static_cast<size_t>(at.y + y) * sheetWidth + at.x + x) * 4;
      out[0] = value;
      out[1] = value;
      out[2] = value;
      out[3] = alpha;
    }
  }
}

// Painting is most of the start-up's CPU and every cell is its own: a few threads take the cells
// one by one. The pixels do not depend on which thread paints what.
void PaintAll(const std::vector<SpriteRegion>& regions, int sheetWidth, std::uint8_t* pixels) {
  constexpr unsigned kMostThreads = 4;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < std::size(kSprites);) {
      Paint(kSprites[i], regions[i].rect, sheetWidth, pixels);
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: the rest paint here
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

int SpriteSheet::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
}

SpriteSheet SpriteSheet::Placed(int width) {
  SpriteSheet sheet;
  // Place every cell first to learn the height, then paint.
  ShelfPacker packer({0, 0, width, 1 << 16}, kGap);
  for (const SpriteDef& def : kSprites) {
    const auto rect = packer.Insert(def.size, def.size);
    sheet.regions_.push_back({def.name, rect.value_or(PixelRect{}), def.border});
  }
  sheet.width_ = width;
  sheet.height_ = packer.UsedHeight() + kGap;
  return sheet;
}

SpriteSheet GenerateSpriteSheet(int width) {
  SpriteSheet sheet = SpriteSheet::Placed(width);
  // Transparent white around the sprites, so filtering at their edges stays white.
  sheet.pixels_.assign(static_cast<size_t>(sheet.width_) * sheet.height_ * 4, 255);
  for (size_t i = 3; i < sheet.pixels_.size(); i += 4) sheet.pixels_[i] = 0;
  PaintAll(sheet.regions_, sheet.width_, sheet.pixels_.data());
  return sheet;
}

int FindSprite(std::string_view name) {
  for (size_t i = 0; i < std::size(kSprites); ++i) {
    if (name == kSprites[i].name) return static_cast<int>(i);
  }
  return -1;
}

int WhiteSprite() {
  return kWhiteIndex;
}

}  // namespace engine
