// A host system for tests: records what would go to the share sheet, the clipboard and the
// browser, answers each as a test sets, and tells a fixed local time.
#pragma once

#include <string>
#include <vector>

#include "hosts/common/host_system.h"

namespace dribo::testing {

struct SystemCalls {
  std::vector<std::string> shared;  // "title\ntext"
  std::vector<std::string> copied;
  std::vector<std::string> opened;
  hosts::SystemResult share = hosts::SystemResult::kUnavailable;  // a desktop has no sheet
  hosts::SystemResult copy = hosts::SystemResult::kDone;
  hosts::SystemResult open = hosts::SystemResult::kDone;
  std::string now = "2026-12-24 21:05";
};

class RecordingSystem final : public hosts::HostSystem {
 public:
  /// `calls` must outlive the system (the platform owns the system; the test owns `calls`).
  explicit RecordingSystem(SystemCalls& calls) : calls_(calls) {}

  hosts::SystemResult Share(const std::string& title, const std::string& text,
                            std::string& reason) override {
    return Answer(calls_.share, calls_.shared, title + "\n" + text, reason);
  }
  hosts::SystemResult CopyText(const std::string& text, std::string& reason) override {
    return Answer(calls_.copy, calls_.copied, text, reason);
  }
  hosts::SystemResult OpenUrl(const std::string& url, std::string& reason) override {
    return Answer(calls_.open, calls_.opened, url, reason);
  }
  std::string LocalDateTime() override { return calls_.now; }

 private:
  /// Records `what` only when the service took it.
  static hosts::SystemResult Answer(hosts::SystemResult result, std::vector<std::string>& log,
                                    const std::string& what, std::string& reason) {
    if (result == hosts::SystemResult::kDone) log.push_back(what);
    if (result == hosts::SystemResult::kFailed) reason = "the test's system refuses";
    return result;
  }

  SystemCalls& calls_;
};

}  // namespace dribo::testing
