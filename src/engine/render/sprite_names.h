// The names of the sprites generated at start-up (SpriteRenderer::sprite, Image::SetSprite).
// All are white on transparent, so a colour tints them; the ball is shaded and the dot is soft.
// Shapes fill their square box: circle and square touch its edges, the regular polygons
// (triangle, pentagon, hexagon) are inscribed in the box's circle with one vertex pointing up.
#pragma once

namespace engine::sprites {

inline constexpr const char* kCircle = "circle";
inline constexpr const char* kSquare = "square";
/// A rounded rectangle for panels and buttons; draw it sliced (Image::sliced).
inline constexpr const char* kRoundedRect = "rounded_rect";
inline constexpr const char* kTriangle = "triangle";
inline constexpr const char* kPentagon = "pentagon";
inline constexpr const char* kHexagon = "hexagon";
/// A bright circle with a highlight towards the upper left.
inline constexpr const char* kBall = "ball";
/// A round dot fading softly to transparent.
inline constexpr const char* kDot = "dot";

inline constexpr const char* kIconPause = "icon_pause";
inline constexpr const char* kIconPlay = "icon_play";
inline constexpr const char* kIconSettings = "icon_settings";
inline constexpr const char* kIconHelp = "icon_help";
inline constexpr const char* kIconLeaderboard = "icon_leaderboard";
inline constexpr const char* kIconShare = "icon_share";
inline constexpr const char* kIconStar = "icon_star";
inline constexpr const char* kIconHome = "icon_home";
inline constexpr const char* kIconReplay = "icon_replay";
inline constexpr const char* kIconSoundOn = "icon_sound_on";
inline constexpr const char* kIconSoundOff = "icon_sound_off";
inline constexpr const char* kIconClose = "icon_close";
inline constexpr const char* kIconVideo = "icon_video";
inline constexpr const char* kIconHand = "icon_hand";

}  // namespace engine::sprites
