// WebSystem: the page's share sheet, clipboard, URL opener and clock, through the browser: the
// share sheet is navigator.share where the browser has one, the clipboard navigator.clipboard
// (both answer later, through promises), URLs open in a new tab.
#pragma once

#include <memory>
#include <string>

#include "hosts/common/host_system.h"

namespace dribo::web {

class WebSystem final : public hosts::HostSystem {
 public:
  WebSystem();
  /// Answers that come after this are dropped.
  ~WebSystem() override;
  WebSystem(const WebSystem&) = delete;
  WebSystem& operator=(const WebSystem&) = delete;

  void Share(const std::string& title, const std::string& text, hosts::SystemDone done) override;
  void CopyText(const std::string& text, hosts::SystemDone done) override;
  hosts::SystemResult OpenUrl(const std::string& url, std::string& reason) override;
  std::string LocalDateTime() override;

 private:
  /// `done`, unless this system is gone by the time the browser answers.
  hosts::SystemDone WhileAlive(hosts::SystemDone done) const;

  std::shared_ptr<bool> alive_;
};

}  // namespace dribo::web
