// The kept best game: its file beside the preferences, and the home screen's play button wired to
// a host's way of playing it (every host that records offers it the same way).
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {
class Engine;
}

namespace dribo::replay {

/// The kept best game's file name, beside the preferences.
inline constexpr std::string_view kBestGameFile = "best-game.dribo-replay";

/// The kept best game's path for `engine`'s preferences; empty when they have no folder.
std::filesystem::path BestGamePath(engine::Engine& engine);

/// Shows the home screen's play button while the best game's file exists; a tap calls `play`
/// with its path.
void OfferBestGame(engine::Engine& engine, std::function<void(const std::filesystem::path&)> play);

}  // namespace dribo::replay
