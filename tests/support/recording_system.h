// A host system for tests: records what would go to the share sheet, the clipboard and the
// browser, answers each as a test sets (at once, or later when the test releases the answers, as
// a browser's promises do), and tells a fixed local time.
#pragma once

#include <functional>
#include <string>
#include <utility>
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
  /// Share and copy answers wait in `held` until the test calls AnswerHeld.
  bool later = false;
  std::vector<std::function<void()>> held;

  /// Gives the held answers, in order (answers they lead to are held again when `later`).
  void AnswerHeld() {
    auto answers = std::move(held);
    held.clear();
    for (auto& answer : answers) answer();
  }
};

class RecordingSystem final : public hosts::HostSystem {
 public:
  /// `calls` must outlive the system (the platform owns the system; the test owns `calls`).
  explicit RecordingSystem(SystemCalls& calls) : calls_(calls) {}

  void Share(const std::string& title, const std::string& text, hosts::SystemDone done) override {
    Later(calls_.share, calls_.shared, title + "\n" + text, std::move(done));
  }
  void CopyText(const std::string& text, hosts::SystemDone done) override {
    Later(calls_.copy, calls_.copied, text, std::move(done));
  }
  hosts::SystemResult OpenUrl(const std::string& url, std::string& reason) override {
    return Answer(calls_.open, calls_.opened, url, reason);
  }
  std::string LocalDateTime() override { return calls_.now; }

 private:
  /// Answers through `done`, at once or when the test releases the held answers.
  void Later(hosts::SystemResult result, std::vector<std::string>& log, const std::string& what,
             hosts::SystemDone done) {
    auto answer = [result, &log, what, done = std::move(done)] {
      std::string reason;
      done(Answer(result, log, what, reason), reason);
    };
    if (calls_.later) {
      calls_.held.push_back(std::move(answer));
    } else {
      answer();
    }
  }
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
