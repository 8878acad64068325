// DesktopSystem: the desktop's share sheet, clipboard, URL opener and clock, through SDL. A desktop
// has no share sheet; the clipboard is there only while SDL's video is up (not in a headless run);
// URLs open in the system's browser (SDL_OpenURL).
#pragma once

#include <string>

#include "hosts/common/host_system.h"

namespace dribo::desktop {

class DesktopSystem final : public hosts::HostSystem {
 public:
  void Share(const std::string& title, const std::string& text, hosts::SystemDone done) override;
  void CopyText(const std::string& text, hosts::SystemDone done) override;
  hosts::SystemResult OpenUrl(const std::string& url, std::string& reason) override;
  std::string LocalDateTime() override;
};

}  // namespace dribo::desktop
