// The scene's layout numbers, colours and resource names, in one place. UI sizes are canvas units
// of the 720 x 1280 reference screen; world sizes are world units (100 layout pixels each).
//
// How the world sits on the screen: the camera shows 7.2 units of width (CameraAdjustO keeps that
// on narrower screens) and stands kCameraY above the world origin, so at the reference size one
// world unit is 100 canvas units and the canvas centre is the world point (0, kCameraY). From the
// top of the screen down:
//   score bar         world y 6.0 .. 7.0 (the canvas's top 100 units)
//   cage              above the funnel-shaped top wall, below y 6.2
//   top wall          the funnel; its centre piece (the mount point) at y 4.8, in a shallow notch
//                     at the funnel's foot where rolling balls come to rest; ceiling at 4.75
//   launch point      y 4.6, just below the ceiling
//   game-over line    y 4.5, the field's top edge
//   field             7 x 9 cells of 1 unit, centred on the origin: x -3.5 .. 3.5, y -4.5 .. 4.5
//   bottom trigger    y -5.2 .. -4.6, then a floor
// The play column is the reference screen's box: 7.2 x 12.8 world units, the score bar at its top
// and the home screen's buttons at its foot. The field's cells are fixed and the column's whole
// width must show, so no screen shape lets the field fill more height: on every screen the camera
// centres the column, and the user interface keeps to it rather than to the screen's edges. A
// screen taller than the reference (1080 x 2340) leaves an even band above and below the column;
// a wider one, even bands at its sides.
// The return lanes run up both screen edges (x = +-3.55) from below the field, through the side
// walls at the funnel's ends, to just inside the cage, where a ball is released towards the centre.
// The side walls rise on past the funnel as the cage's sides, so a ball that rolls across the
// funnel and up its far side meets a wall and rolls back.
#pragma once

#include "engine/core/math.h"

namespace dribo::scene::layout {

// --- screen canvas -----------------------------------------------------------------------------

inline constexpr engine::Vec2 kReferenceResolution{720.0f, 1280.0f};
/// Canvas units per world unit (at every screen shape: canvas and camera both keep 7.2 x 12.8).
inline constexpr float kCanvasPerWorld = 100.0f;
/// The play column's top and foot, canvas units from the canvas centre (the column's centre).
inline constexpr float kColumnTop = kReferenceResolution.y * 0.5f;
inline constexpr float kColumnFoot = -kReferenceResolution.y * 0.5f;

// Toasts: a dark rounded panel with one line of light text.
inline constexpr engine::Vec2 kToastSize{600.0f, 84.0f};
inline constexpr engine::Color kToastPanel{0.08f, 0.09f, 0.12f, 0.88f};
inline constexpr engine::Color kToastText{0.95f, 0.96f, 1.0f, 1.0f};
inline constexpr float kToastFontSize = 28.0f;
// The toast host's offset from the canvas centre: with a toast's own -280 it puts toasts below the
// game-over dialog's lowest row of buttons.
inline constexpr float kToastsLowered = -150.0f;

// --- camera ------------------------------------------------------------------------------------

inline constexpr float kOrthographicSize = 6.4f;  // 3.6 x 1280 / 720: 7.2 units of width
inline constexpr float kCameraY = 0.6f;
inline constexpr float kCameraZ = -10.0f;
inline constexpr engine::Color kBackground{0.043f, 0.051f, 0.086f, 1.0f};

// --- field -------------------------------------------------------------------------------------

inline constexpr int kColumns = 7;
inline constexpr int kRows = 9;
/// Idle copies of each block shape made with the scene: a full field holds a third of its
/// kColumns * kRows cells of each of the three shapes on average (at most 18 of one shape were seen
/// in 50-ball benchmarks and autoplay), so a new row seldom makes a new one.
inline constexpr int kBlocksKeptIdle = 24;
inline constexpr float kCellPixels = 100.0f;
inline constexpr engine::Vec2 kFieldPixels{kColumns * kCellPixels, kRows* kCellPixels};
inline constexpr float kFieldHalfWidth = kColumns * 0.5f;  // 3.5
inline constexpr float kFieldHalfHeight = kRows * 0.5f;    // 4.5
inline constexpr float kGameOverLineY = kFieldHalfHeight;  // the field's top edge
inline constexpr engine::Color kFieldColor{0.071f, 0.082f, 0.133f, 1.0f};
inline constexpr engine::Color kGameOverLineColor{1.0f, 0.32f, 0.36f, 0.55f};
inline constexpr float kGameOverLineWidth = 0.035f;

// --- walls (layer "Layer8") ---------------------------------------------------------------------

inline constexpr float kWallThickness = 0.7f;  // outwards from the field's sides, mostly off-screen
inline constexpr float kFloorY = -5.2f;        // top of the floor under the bottom trigger
inline constexpr float kFloorThickness = 0.5f;
inline constexpr float kCeilingY = 4.75f;              // the top wall's underside at the centre
inline constexpr float kCentrePieceHalfWidth = 0.25f;  // WallTopCenter
inline constexpr float kCentrePieceThickness = 0.1f;   // its top, the mount point's height + 0.05
inline constexpr float kSideWallTopY = 5.35f;          // where the funnel meets the side walls
inline constexpr float kNotchDepth =
    0.08f;  // the centre piece lies this far below the funnel's foot
inline constexpr float kSlopeThickness = 0.1f;
inline constexpr float kCageWallTopY = 6.6f;  // the side walls go on up as the cage's sides
inline constexpr engine::Color kWallColor{0.30f, 0.36f, 0.55f, 1.0f};
inline constexpr engine::Color kCentrePieceColor{0.45f, 0.78f, 1.0f, 1.0f};
inline constexpr float kWallLineWidth = 0.04f;  // what the side walls show of themselves

// The bottom trigger (WallBottom) under the field.
inline constexpr float kBottomTriggerTop = -4.6f;
inline constexpr float kBottomTriggerBottom = kFloorY;

// --- launcher, cage, lanes ---------------------------------------------------------------------

inline constexpr engine::Vec2 kLaunchPoint{0.0f, 4.6f};
inline constexpr float kLaneX = 3.55f;
inline constexpr float kLaneBottomY = -4.9f;
inline constexpr float kLaneTopX = 3.36f;  // inside the cage's walls, clear of them by a hair
inline constexpr float kLaneTopY = 5.7f;
/// Where a lane gives onto the cage (LeftEnd / RightEnd markers).
inline constexpr float kLaneEndX = 3.2f;
inline constexpr float kLaneEndY = 5.75f;
inline constexpr float kLaneWidth = 0.05f;
inline constexpr engine::Color kLaneColor{0.16f, 0.20f, 0.32f, 1.0f};
/// The count of balls owned, in the cage above where they rest.
inline constexpr engine::Vec2 kBallCountAt{0.0f, 5.55f};
inline constexpr float kBallCountFontSize = 0.3f;
inline constexpr engine::Color kBallCountColor{0.80f, 0.86f, 1.0f, 0.9f};
inline constexpr engine::Color kLaunchMarkColor{0.45f, 0.78f, 1.0f, 0.35f};
inline constexpr float kLaunchMarkSize = 0.36f;

// --- ball (layer "Layer10") ---------------------------------------------------------------------

inline constexpr float kBallRadius = 0.11f;
inline constexpr float kBallSpriteSize = 0.24f;
/// Launch speed, world units per second.
inline constexpr float kBallSpeed = 8.0f;
inline constexpr engine::Color kBallColor{0.96f, 0.98f, 1.0f, 1.0f};
inline constexpr engine::Color kTrailStart{0.75f, 0.90f, 1.0f, 0.55f};
inline constexpr engine::Color kTrailEnd{0.75f, 0.90f, 1.0f, 0.0f};
inline constexpr float kTrailVertexDistance = 0.04f;
// Materials: a flying ball bounces (the field sets the bounciness) without friction; a ball at
// rest in the cage does not bounce and rolls down the funnel.
inline constexpr float kBounceBounciness = 0.85f;
inline constexpr float kBounceFriction = 0.0f;
inline constexpr float kNoBounceBounciness = 0.0f;
inline constexpr float kNoBounceFriction = 0.3f;
/// Spin damping, per second: a ball rolling in the cage comes to rest instead of rocking across
/// the funnel for ever. In flight the balls have no friction, so their spin plays no part there.
inline constexpr float kBallAngularDrag = 2.0f;

// --- aiming guide ------------------------------------------------------------------------------

inline constexpr int kGuideDots = 9;
inline constexpr float kGuideDotSpacing = 0.28f;  // along the unrotated guide, straight down
inline constexpr float kGuideDotSize = 0.12f;
inline constexpr engine::Color kGuideColor{0.85f, 0.94f, 1.0f, 1.0f};
inline constexpr float kGuideFadeTo = 0.25f;  // the last dot's alpha relative to the first

// --- blocks (layer "Layer9") and pickups ---------------------------------------------------------

inline constexpr float kSquareSize = 0.72f;  // turned at any angle it stays inside its cell
inline constexpr float kCircleSize = 0.84f;
inline constexpr float kTriangleSize = 0.96f;  // the box of its circumcircle
inline constexpr float kPolygonSize = 0.9f;    // hexagon, the box of its circumcircle
inline constexpr float kBlockFontSize = 0.34f;
inline constexpr float kTriangleFontSize = 0.27f;  // the triangle's inner circle is smaller
// Black ink, or white on the darker colours (chosen by the block): either reads at 4.5:1 or more.
inline constexpr engine::Color kBlockTextColor{0.0f, 0.0f, 0.0f, 1.0f};

inline constexpr float kPickupRadius = 0.26f;  // the trigger
inline constexpr float kPickupRingSize = 0.56f;
inline constexpr float kPickupFontSize = 0.26f;
inline constexpr engine::Color kPlusColor{0.35f, 1.0f, 0.60f, 1.0f};
inline constexpr engine::Color kLargeColor{1.0f, 0.78f, 0.25f, 1.0f};
inline constexpr float kPickupRingAlpha = 0.28f;
inline constexpr float kLargeBallIconSize = 0.3f;

// --- burst effects -------------------------------------------------------------------------------

inline constexpr int kBurstParticles = 8;
inline constexpr float kBurstParticleSize = 0.2f;
inline constexpr float kBurstSpeed = 2.6f;  // world units per second, outwards
inline constexpr float kBurstLife = 0.45f;  // seconds of game time
inline constexpr float kBurstRingSize = 0.6f;
inline constexpr float kBurstRingGrowth = 1.2f;  // extra size over the life
inline constexpr engine::Color kBurstColor{1.0f, 0.86f, 0.55f, 1.0f};
inline constexpr float kBurstRingAlpha = 0.6f;
inline constexpr float kBurstSpin = 360.0f;       // degrees per second each piece turns
inline constexpr float kBurstRemoveAfter = 0.6f;  // MonoDestroy, a little after the life
/// Idle copies of each block shape's burst made with the scene: a 50-ball volley over a full
/// field has up to four of one shape's bursts alive at once, so play never makes a new one.
inline constexpr int kBurstsKeptIdle = 8;

// --- sounds --------------------------------------------------------------------------------------

inline constexpr float kHitVolume = 0.5f;

// --- drawing order of the world
// ---------------------------------------------------------------------

inline constexpr int kOrderField = -30;
inline constexpr int kOrderLanes = -20;
inline constexpr int kOrderWalls = -10;
inline constexpr int kOrderBlocks = 0;
inline constexpr int kOrderBlockText = 1;
inline constexpr int kOrderGuide = 2;
inline constexpr int kOrderTrails = 3;
inline constexpr int kOrderBalls = 4;
inline constexpr int kOrderEffects = 5;

// --- user interface: shared look ----------------------------------------------------------------

inline constexpr engine::Color kTextColor{0.95f, 0.96f, 1.0f, 1.0f};
inline constexpr engine::Color kDimTextColor{0.62f, 0.68f, 0.82f, 1.0f};
inline constexpr engine::Color kAccentColor{1.0f, 0.80f, 0.30f, 1.0f};
inline constexpr engine::Color kPanelColor{0.12f, 0.14f, 0.22f, 1.0f};
inline constexpr engine::Color kPrimaryButton{0.22f, 0.74f, 0.46f, 1.0f};
inline constexpr engine::Color kSecondaryButton{0.27f, 0.50f, 0.95f, 1.0f};
inline constexpr engine::Color kNeutralButton{0.25f, 0.29f, 0.40f, 1.0f};
inline constexpr engine::Color kBarColor{0.07f, 0.08f, 0.13f, 0.92f};
inline constexpr float kPanelSlice = 28.0f;
inline constexpr float kButtonSlice = 22.0f;
inline constexpr float kButtonFontSize = 34.0f;
inline constexpr float kTitleFontSize = 46.0f;
inline constexpr float kIconSize = 52.0f;
inline constexpr float kButtonPadding = 26.0f;  // a button's icon from its left end
inline constexpr float kRoundButtonSize = 96.0f;
inline constexpr float kCloseButtonSize = 72.0f;
inline constexpr float kCloseButtonInset = 24.0f;  // from the panel's top-right corner

// --- the drag area: the canvas's full width from the bottom edge to the game-over line ----------

inline constexpr float kDragTopAboveCentre = (kGameOverLineY - kCameraY) * kCanvasPerWorld;

// --- score bar (DriboTable), at the top of the canvas --------------------------------------------

inline constexpr float kBarHeight = 100.0f;
inline constexpr float kScoreFontSize = 54.0f;
inline constexpr float kTimerFontSize = 32.0f;
inline constexpr engine::Vec2 kTimerPosition{-250.0f, 0.0f};  // from the bar's centre
inline constexpr engine::Vec2 kTimerSize{160.0f, 60.0f};
inline constexpr engine::Vec2 kScoreSize{260.0f, 80.0f};
inline constexpr engine::Vec2 kFlashPosition{-140.0f, 0.0f};
inline constexpr engine::Vec2 kFlashSize{60.0f, 40.0f};
inline constexpr float kFlashIconSize = 30.0f;
inline constexpr float kFlashArrowOffset = 0.3f;  // each arrow's shift, in icon sizes
inline constexpr engine::Color kFlashColor{1.0f, 0.80f, 0.30f, 1.0f};
inline constexpr engine::Vec2 kPausePosition{200.0f, 0.0f};
inline constexpr engine::Vec2 kExitPosition{298.0f, 0.0f};
inline constexpr float kBarButtonSize = 76.0f;
inline constexpr float kBarIconSize = 44.0f;

// --- home screen (DriboHome) ---------------------------------------------------------------------

inline constexpr float kHomeTextWidth = 680.0f;
inline constexpr float kHomeTitleY = 250.0f;  // from the canvas centre: world y 3.1
inline constexpr float kHomeTitleHeight = 170.0f;
inline constexpr float kHomeTitleFontSize = 128.0f;
inline constexpr float kHomeLineHeight = 60.0f;
inline constexpr float kHomeTaglineY = 150.0f;
inline constexpr float kHomeTaglineFontSize = 30.0f;
inline constexpr float kHomeHandY = 40.0f;
inline constexpr float kHomeHintY = -30.0f;
inline constexpr float kHomeHintFontSize = 30.0f;
inline constexpr float kHomeHandSize = 64.0f;
// The aiming hint under the hint line: a row of arrows along which a soft light runs to the right.
inline constexpr int kHomeArrows = 5;
inline constexpr float kHomeArrowsY = -100.0f;
inline constexpr float kHomeArrowSize = 40.0f;
inline constexpr float kHomeArrowSpacing = 56.0f;
inline constexpr float kHomeButtonsY = 64.0f;  // above the column's foot: below the field
inline constexpr engine::Vec2 kRankButtonSize{300.0f, 96.0f};
inline constexpr float kRankFontSize = 40.0f;
inline constexpr float kHomeSideButtonX = 240.0f;
// The best game's play button: a small round badge on the best-score button's top-right corner.
inline constexpr float kWatchButtonSize = 60.0f;
inline constexpr float kWatchIconSize = 30.0f;
inline constexpr engine::Vec2 kWatchButtonPosition{kRankButtonSize.x * 0.5f - 10.0f,
                                                   kHomeButtonsY + kRankButtonSize.y * 0.5f};

// --- dialogs -----------------------------------------------------------------------------------

inline constexpr float kDialogTitleInset = 70.0f;   // title centre below the panel's top edge
inline constexpr float kDialogTitleMargin = 80.0f;  // each side of the title, clear of the close
inline constexpr float kDialogTitleHeight = 80.0f;
inline constexpr float kRoundIconShare = 0.6f;  // a round button's icon, of its size
inline constexpr engine::Vec2 kWideButtonSize{440.0f, 104.0f};
inline constexpr engine::Vec2 kSlimButtonSize{360.0f, 78.0f};

// Game over.
inline constexpr engine::Vec2 kGameOverSize{600.0f, 860.0f};
inline constexpr float kGameOverScoreCaptionY = 250.0f;
inline constexpr engine::Vec2 kGameOverCaptionSize{300.0f, 50.0f};
inline constexpr float kGameOverCaptionFontSize = 27.0f;
inline constexpr float kGameOverScoreY = 170.0f;
inline constexpr engine::Vec2 kGameOverScoreSize{520.0f, 130.0f};
inline constexpr float kGameOverScoreFontSize = 104.0f;
inline constexpr float kGameOverBestY = 80.0f;
inline constexpr float kGameOverBestGap = 12.0f;  // between "BEST" and the best score
inline constexpr engine::Vec2 kGameOverBestCaptionSize{140.0f, 60.0f};
inline constexpr engine::Vec2 kGameOverBestValueSize{180.0f, 60.0f};
inline constexpr float kGameOverBestFontSize = 40.0f;
inline constexpr float kGameOverMainButtonY = -30.0f;  // revive
inline constexpr float kGameOverCancelY = -160.0f;
// The final face's replay button fills the place of revive and "No, thanks" together.
inline constexpr float kGameOverReplayY = (kGameOverMainButtonY + kGameOverCancelY) * 0.5f - 10.0f;
inline constexpr engine::Vec2 kGameOverReplaySize{440.0f, 120.0f};
// The revive offer's time: a bar along the bottom of the revive button.
inline constexpr float kOfferBarHeight = 10.0f;
inline constexpr float kOfferBarInset = 14.0f;
inline constexpr engine::Color kOfferBarColor{1.0f, 1.0f, 1.0f, 0.85f};
// "NEW BEST!" on the final face, between the best score and the replay button.
inline constexpr float kGameOverNewBestY = 24.0f;
inline constexpr engine::Vec2 kGameOverNewBestSize{400.0f, 46.0f};
inline constexpr float kGameOverNewBestFontSize = 32.0f;
inline constexpr float kGameOverRowY = -310.0f;  // share, rate, leaderboard
inline constexpr float kGameOverRowSpacing = 150.0f;

// Settings.
inline constexpr engine::Vec2 kSettingSize{560.0f, 560.0f};
inline constexpr float kSettingSoundY = 50.0f;
inline constexpr float kSettingRateY = -100.0f;

// Help.
inline constexpr engine::Vec2 kFaqSize{600.0f, 780.0f};
inline constexpr engine::Vec2 kFaqTextSize{520.0f, 480.0f};
inline constexpr float kFaqTextY = 20.0f;
inline constexpr float kFaqFontSize = 29.0f;
inline constexpr float kFaqOkY = -300.0f;

// Pause menu.
inline constexpr engine::Vec2 kMenuSize{560.0f, 640.0f};
inline constexpr float kMenuFirstY = 110.0f;
inline constexpr float kMenuStep = 135.0f;

// Leaderboard: a caption line, then ten rows of rank, score and date, and OK.
inline constexpr engine::Vec2 kRankSize{600.0f, 900.0f};
inline constexpr float kRankHeaderY = 300.0f;
inline constexpr float kRankFirstRowY = 245.0f;
inline constexpr float kRankRowStep = 58.0f;
inline constexpr engine::Vec2 kRankRowSize{540.0f, 52.0f};
// Rank and score are right-aligned, the date left-aligned: each column's centre and width.
inline constexpr float kRankColumnX[3] = {-225.0f, -95.0f, 137.0f};  // rank, score, date
inline constexpr float kRankColumnWidth[3] = {60.0f, 130.0f, 266.0f};
inline constexpr float kRankRowFontSize = 30.0f;
inline constexpr float kRankDateFontSize = 26.0f;
inline constexpr float kRankHeaderFontSize = 24.0f;
inline constexpr engine::Color kRankNewestMark{1.0f, 0.80f, 0.30f, 0.28f};
inline constexpr float kRankEmptyY = 60.0f;
inline constexpr float kRankOkY = -370.0f;

}  // namespace dribo::scene::layout
