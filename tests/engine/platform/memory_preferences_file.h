// A preferences medium in memory for tests: it counts reads, replacements and set-asides, and can
// be told to fail them. The state lives outside the medium, so a test still sees it after the
// store took ownership of the medium.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/preferences_file.h"

namespace platform_test {

struct MemoryFileState {
  std::optional<std::string> bytes;  // nothing: no file yet
  std::optional<std::string> setAside;
  bool failReplace = false;
  bool failSetAside = false;
  int reads = 0;
  int replaces = 0;
};

class MemoryPreferencesFile final : public engine::PreferencesFile {
 public:
  explicit MemoryPreferencesFile(MemoryFileState& state) : state_(state) {}

  std::string Name() const override { return "memory:prefs.json"; }

  ReadResult Read(std::size_t maxBytes) override {
    ++state_.reads;
    if (!state_.bytes) return {ReadStatus::kMissing, {}, {}};
    if (state_.bytes->size() > maxBytes) return {ReadStatus::kFailed, {}, "is too large"};
    return {ReadStatus::kFound, *state_.bytes, {}};
  }

  Outcome Replace(std::string_view bytes) override {
    if (state_.failReplace) return {false, "the medium refuses writes"};
    ++state_.replaces;
    state_.bytes = std::string(bytes);
    return {true, {}};
  }

  Outcome SetAside() override {
    if (state_.failSetAside) return {false, "the medium cannot rename"};
    state_.setAside = std::exchange(state_.bytes, std::nullopt);
    return {true, "memory:prefs.json.bad"};
  }

 private:
  MemoryFileState& state_;
};

inline std::unique_ptr<engine::PreferencesFile> MemoryFile(MemoryFileState& state) {
  return std::make_unique<MemoryPreferencesFile>(state);
}

}  // namespace platform_test
