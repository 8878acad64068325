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

}  // namespace dribo::scene
