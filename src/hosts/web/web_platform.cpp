/*
 * Answers two host requests for a page: an exit request is only logged, and a share request hands
 * title and message to the copy function given at construction. That function answers later, and
 * its answer decides which toast the player sees. Because the answer may come after the platform
 * is gone, both hold a shared flag that the destructor clears.
 */
#include "hosts/web/web_platform.h"

#include <utility>

#include "bridge/korva_request_text.h"
#include "engine/core/engine.h"

namespace dribo::web {

WebPlatform::WebPlatform(engine::Engine& engine, CopyText copy,
                         desktop::DesktopHostSettings settings)
    : DesktopPlatform(engine, settings),
      engine_(engine),
      copy_(std::move(copy)),
      alive_(std::make_shared<bool>(true)) {}

WebPlatform::~WebPlatform() {
  *alive_ = false;
}

void WebPlatform::AppGameExit() {
  engine_.GetLog().Info("host: {}", RequestText("AppGameExit"));
  engine_.GetLog().Info("host: a page cannot close its tab; the game stays on the home screen");
}

void WebPlatform::AppShare(const std::string& title, const std::string& msg) {
  engine_.GetLog().Info("host: {}", RequestText("AppShare", title, msg));
  engine::Engine* engine = &engine_;
  // The callback captures the engine pointer and its own share of the flag, not `this`, so the
  // flag can still be read after the platform's destruction.
  copy_(title + "\n" + msg, [engine, alive = alive_](bool copied, std::string why) {
    if (!*alive) return;
    if (copied) {
      engine->GetLog().Info("host: the share text is on the clipboard");
      desktop::ShowHostToast(*engine, kSharedToast);
      return;
    }
    engine->GetLog().Error("host: could not copy the share text to the clipboard: {}", why);
    desktop::ShowHostToast(*engine, kShareFailedToast);
  });
}

}  // namespace dribo::web
