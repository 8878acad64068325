// Names of the scene's well-known nodes. The bridge's node name is shared with the host, which
// addresses its answer messages to it.
#pragma once

namespace dribo::scene {

inline constexpr const char* kAppNode = "GameApp";
inline constexpr const char* kCanvasNode = "Canvas";
inline constexpr const char* kActivitiesNode = "Activities";
inline constexpr const char* kToastsNode = "Toasts";
inline constexpr const char* kResourcesNode = "ResAssets";
inline constexpr const char* kSoundNode = "SoundMgr";
inline constexpr const char* kBridgeNode = "KorvaBridge";

// The game's nodes.
inline constexpr const char* kCameraNode = "Main Camera";
inline constexpr const char* kActivityNode = "DriboActivity";
inline constexpr const char* kDialogHostNode = "DlgMgr";
inline constexpr const char* kTableNode = "DriboTable";
inline constexpr const char* kHomeNode = "DriboHome";
inline constexpr const char* kHomeArrowsNode = "Arrows";
inline constexpr const char* kDragNode = "DriboDrag";
inline constexpr const char* kBlockRectNode = "BlockRect";
inline constexpr const char* kFieldNode = "DriboBlocks";
inline constexpr const char* kStageNode = "Stage";
inline constexpr const char* kGameOverLineNode = "GameOverLine";
inline constexpr const char* kBallCountNode = "BallCount";
inline constexpr const char* kWallTopCenterNode = "WallTopCenter";
inline constexpr const char* kWallBottomNode = "WallBottom";
inline constexpr const char* kLauncherNode = "DriboEmitter";
inline constexpr const char* kBallEmitNode = "BallEmit";
inline constexpr const char* kBallsNode = "Balls";
inline constexpr const char* kBallNode = "DriboDot";
inline constexpr const char* kShootLineNode = "ShootLine";
inline constexpr const char* kFlashNode = "Flash";
inline constexpr const char* kGameResourcesNode = "ResDribo";

// Buttons that hosts and tests press by name (the dialogs' own buttons are fields of their
// components).
inline constexpr const char* kPauseButton = "btnPause";
inline constexpr const char* kExitButton = "btnExit";
inline constexpr const char* kContinueButton = "btnContinue";
inline constexpr const char* kRetryButton = "btnRetry";
inline constexpr const char* kSettingsButton = "btnSet";
inline constexpr const char* kHelpButton = "btnFaq";
inline constexpr const char* kRankButton = "btnRank";
inline constexpr const char* kWatchButton = "btnWatch";
inline constexpr const char* kCloseButton = "btnClose";
inline constexpr const char* kOkButton = "btnOk";
inline constexpr const char* kShareButton = "btnShare";
inline constexpr const char* kStarButton = "btnStar";

// Block template names: each holds the shape word that picks its burst effect.
inline constexpr const char* kBlockSquare = "ItemBlockSquare";
inline constexpr const char* kBlockCircle = "ItemBlockCircle";
inline constexpr const char* kBlockTriangle = "ItemBlockTriangle";
inline constexpr const char* kBlockPolygon = "ItemBlockPolygon";

// Physics layers of walls, blocks and balls.
inline constexpr const char* kWallLayer = "Layer8";
inline constexpr const char* kBlockLayer = "Layer9";
inline constexpr const char* kBallLayer = "Layer10";

}  // namespace dribo::scene
