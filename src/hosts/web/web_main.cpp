// The page's program: the game's scene in the canvas, its frames driven by the browser
// (emscripten_set_main_loop, one loop body with the desktop window: DrawingLoop::Step), its
// options from the page's address (page_options.h), its stored values kept in IndexedDB, its log
// in the console, its numbers in the browser's locale, its host the desktop's with the browser's
// share sheet, clipboard and tabs (web_system.h). With autoplay the computer plays, `speed`
// frames of 1/60 s per browser frame; at the end its summary line goes to the console and the
// player takes over at the display's pace.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/platform/device_number_format.h"
#include "engine/platform/entropy.h"
#include "engine/platform/preferences.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/run_recording.h"
#include "hosts/desktop/window_runner.h"
#include "hosts/web/page.h"
#include "hosts/web/page_options.h"
#include "hosts/web/page_probe.h"
#include "hosts/web/web_system.h"
#include "scene/whole_scene.h"

namespace {

using dribo::web::PageOptions;

/// Where the page's data file puts the game's files (the build puts them there, see CMakeLists).
constexpr const char* kAssetsRoot = "/assets";
constexpr const char* kRegularFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/fonts/DejaVuSans-Bold.ttf";
/// Outside the folder kept in IndexedDB (page.js).
constexpr const char* kThrowawayPreferences = "/throwaway/prefs.json";

struct Page {
  PageOptions options;
  std::unique_ptr<dribo::desktop::Autoplayer> player;
  std::unique_ptr<dribo::desktop::DrawingLoop> loop;
  bool firstFrameShown = false;
  bool over = false;
};

void BuildGame(Page& page, engine::Engine& engine, const std::string& optionsError) {
  engine::Log& log = engine.GetLog();
  if (!optionsError.empty()) {
    log.Error("page: {}; playing without options", optionsError);
  }
  engine.Get<engine::Audio>().SetAssetsRoot(kAssetsRoot);
  engine.Get<engine::DeviceNumberFormat>().SetConventions(dribo::web::page::NumberConventions());
  const dribo::desktop::Options& game = page.options.game;
  if (game.autoplay || game.seed) {
    // Like the desktop's seeded runs: stored values in a folder of this page load only, never
    // the player's.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(kThrowawayPreferences).parent_path(),
                                        ignored);
    engine.Get<engine::Preferences>().SetPath(kThrowawayPreferences);
  } else {
    engine.Get<engine::Preferences>().SetOnSaved(dribo::web::page::WriteBackStore);
  }
  if (game.seed) engine.Get<engine::EntropySource>().UseSeed(*game.seed);
  // The desktop's host with the browser's services; a page cannot close its tab, and only a
  // player's page opens the store page in a new one.
  dribo::desktop::DesktopHostSettings host;
  host.canLeave = false;
  host.openUrls = !game.autoplay && !game.seed;
  // The player's analytics and leaderboard sit beside the preferences, in the folder kept in
  // IndexedDB: each write goes out at once, as a save does, so a reload right after loses none.
  if (!game.autoplay && !game.seed) host.afterStoredWrite = dribo::web::page::WriteBackStore;
  dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(
                                       engine, host, std::make_unique<dribo::web::WebSystem>()));
  if (game.autoplay) {
    dribo::desktop::AutoplaySettings settings;
    settings.games = game.games;
    settings.seed = game.seed ? *game.seed : dribo::desktop::FreshSeed();
    page.player = std::make_unique<dribo::desktop::Autoplayer>(engine, settings);
  }
  dribo::web::probe::Watch(engine);
}

/// Prints the autoplayer's summary and hands the game to the player.
void EndAutoplay(Page& page) {
  dribo::desktop::AutoplaySummary summary = page.player->Summary();
  if (!page.options.game.seed) summary.seed.reset();
  dribo::web::page::ConsoleLine(
      summary.Clean() ? engine::LogLevel::kInfo : engine::LogLevel::kError, summary.ToJson());
  page.player.reset();
  page.options.framesPerBrowserFrame = 1;
  page.loop->SetFixedFrameTime(false);
}

void BrowserFrame(void* data) {
  Page& page = *static_cast<Page*>(data);
  if (page.over) return;
  const double start = emscripten_get_now();
  bool running = true;
  // Of several frames in one browser frame only the last is drawn: the others are never seen.
  for (int i = 0; running && i < page.options.framesPerBrowserFrame; ++i) {
    running = page.loop->Step(i + 1 == page.options.framesPerBrowserFrame);
    if (page.player != nullptr && page.player->Done()) EndAutoplay(page);
  }
  dribo::web::probe::CountFrame(emscripten_get_now() - start);
  if (!page.firstFrameShown) {
    page.firstFrameShown = true;
    dribo::web::page::FirstFrameShown();
  }
  if (!running) {
    // The game asked to end (the page itself is going): nothing more to run.
    page.over = true;
    emscripten_cancel_main_loop();
  }
}

}  // namespace

int main() {
  // Lives as long as the page: the browser calls BrowserFrame after main has returned.
  auto* page = new Page();
  std::string error;
  if (std::optional<PageOptions> options =
          dribo::web::ParsePageQuery(dribo::web::page::Query(), error)) {
    page->options = *options;
  }

  dribo::desktop::DrawingRun run;
  run.fixedFrameTime = page->options.game.autoplay;  // seeded games repeat at fixed frame times
  run.fonts = {kRegularFont, kBoldFont};
  run.onEngine = [](engine::Engine& engine) {
    engine.GetLog().SetEchoTarget(dribo::web::page::ConsoleLine);
  };
  run.afterFrame = [page](engine::Engine&, engine::Window*, int) {
    if (page->player != nullptr) page->player->AfterFrame();
  };
  page->loop = std::make_unique<dribo::desktop::DrawingLoop>(
      run, [page, error](engine::Engine& engine) { BuildGame(*page, engine, error); });
  if (!page->loop->Ready()) return 1;
  emscripten_set_main_loop_arg(BrowserFrame, page, 0, 0);
  return 0;
}
