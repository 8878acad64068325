// Fuzz target: any bytes as the preferences file. Loading never crashes; the game's own writes
// and a save never crash; what was saved loads again cleanly with every value it held. Each round
// trip runs on a thread with a small stack, so that recursion without bound shows up at the
// sizes a fuzzer tries (a few thousand levels) rather than only past a megabyte.
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/preferences_file.h"

namespace {

/// The file's bytes in memory.
class MemoryFile final : public engine::PreferencesFile {
 public:
  explicit MemoryFile(std::optional<std::string>& bytes) : bytes_(bytes) {}
  std::string Name() const override { return "memory:prefs.json"; }
  ReadResult Read(std::size_t maxBytes) override {
    if (!bytes_) return {ReadStatus::kMissing, {}, {}};
    if (bytes_->size() > maxBytes) return {ReadStatus::kFailed, {}, "is too large"};
    return {ReadStatus::kFound, *bytes_, {}};
  }
  Outcome Replace(std::string_view bytes) override {
    bytes_ = std::string(bytes);
    return {true, {}};
  }
  Outcome SetAside() override {
    bytes_.reset();
    return {true, "memory:prefs.json.bad"};
  }

 private:
  std::optional<std::string>& bytes_;
};

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "round trip broken: %s\n", what);
  std::abort();
}

constexpr const char* kKeys[] = {"SoundVol", "MusicVol", "DriboScoreBest", "a", ""};

void RoundTrip(engine::Engine* eng, const std::uint8_t* data, std::size_t size) {
  std::optional<std::string> file(std::string(reinterpret_cast<const char*>(data), size));

  engine::Preferences store(*eng);
  store.SetFile(std::make_unique<MemoryFile>(file));
  for (const char* key : kKeys) {
    store.GetInt(key, -1);
    store.GetFloat(key, -1.0f);
  }
  // The game's writes: a best score and the sound switch, then a value from the input itself.
  store.SetInt("DriboScoreBest", static_cast<int>(size));
  store.SetFloat("SoundVol", size % 2 == 0 ? 0.0f : 1.0f);
  if (size >= 4) {
    float real = 0.0f;
    std::memcpy(&real, data, sizeof real);
    store.SetFloat("fuzzed", real);
  }
  Check(store.Save(), "a save into memory failed");
  Check(file && file->size() <= engine::Preferences::kMaxFileBytes, "saved past the size limit");

  const int errorsBefore = eng->GetLog().ErrorCount();
  engine::Preferences again(*eng);
  std::optional<std::string> saved = file;
  again.SetFile(std::make_unique<MemoryFile>(saved));
  for (const char* key : kKeys) {
    Check(again.HasKey(key) == store.HasKey(key), "a key came or went");
    Check(again.GetInt(key, -1) == store.GetInt(key, -1), "an integer changed");
    const float before = store.GetFloat(key, -1.0f);
    const float after = again.GetFloat(key, -1.0f);
    Check(after == before || (before != before && after != after), "a float changed");
  }
  if (size >= 4) {
    const float real = store.GetFloat("fuzzed");
    if (real == real && real - real == 0.0f) {  // finite values last beyond the run
      Check(again.GetFloat("fuzzed") == real, "a written float changed");
    }
  }
  Check(eng->GetLog().ErrorCount() == errorsBefore, "what was saved does not load cleanly");
  eng->GetLog().ClearEntries();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* eng = [] {
    auto* made = new engine::Engine;
    made->GetLog().SetEcho(false);
    return made;
  }();
  struct Call {
    engine::Engine* eng;
    const std::uint8_t* data;
    std::size_t size;
  } call{eng, data, size};
  constexpr std::size_t kStackBytes = 512 * 1024;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  pthread_t thread;
  const auto run = [](void* raw) -> void* {
    const Call& c = *static_cast<const Call*>(raw);
    RoundTrip(c.eng, c.data, c.size);
    return nullptr;
  };
  Check(pthread_create(&thread, &attributes, run, &call) == 0, "no thread for the round trip");
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return 0;
}
