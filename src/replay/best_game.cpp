/*
 * Finds the best game's file beside the preferences and gives the home screen's watch object one
 * callback that tests for it and one that plays it.
 */
#include "replay/best_game.h"

#include <system_error>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "game/flow/best_game.h"

namespace dribo::replay {

std::filesystem::path BestGamePath(engine::Engine& engine) {
  const std::filesystem::path folder = engine.Get<engine::Preferences>().Folder();
  // An empty folder is returned as it is: joined with the file name it would give a relative path.
  return folder.empty() ? folder : folder / kBestGameFile;
}

void OfferBestGame(engine::Engine& engine, std::function<void(const std::filesystem::path&)> play) {
  const std::filesystem::path path = BestGamePath(engine);
  BestGameWatch& watch = engine.Get<BestGameWatch>();
  watch.available = [path] {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
  };
  watch.watch = [path, play = std::move(play)] { play(path); };
}

}  // namespace dribo::replay
