// The page's answer to the host SDK: the desktop's (advertisements answered after a delay,
// analytics beside the stored values, everything logged), except that sharing copies to the
// browser's clipboard and says "copied" only once the browser took the text, and that exit leaves
// the page as it is (a page cannot close its tab; the home screen stays and keeps running).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/desktop/desktop_platform.h"

namespace engine {
class Engine;
}

namespace dribo::web {

class WebPlatform final : public desktop::DesktopPlatform {
 public:
  /// How the page copies text: `done` is called later with the result.
  using CopyText = std::function<void(const std::string& text,
                                      std::function<void(bool copied, std::string why)> done)>;

  WebPlatform(engine::Engine& engine, CopyText copy, desktop::DesktopHostSettings settings = {});
  ~WebPlatform() override;

  void AppGameExit() override;
  void AppShare(const std::string& title, const std::string& msg) override;

 private:
  engine::Engine& engine_;
  CopyText copy_;
  /// Cleared when the platform goes, so a late clipboard answer finds nothing to tell.
  std::shared_ptr<bool> alive_;
};

}  // namespace dribo::web
