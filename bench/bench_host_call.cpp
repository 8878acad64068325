// One host request, AnalysisLog("Game", "LevelStart", "", -1, false), as the game makes it at the
// start of every game, on both platforms side by side:
// BM_HostCall/desktop       the desktop platform: the request's log line (not echoed) and one
//                           JSON line appended to analytics.jsonl in a scratch folder;
// BM_HostCall/jni           the phone's platform: one static call through JNI to a Java method
//                           that does nothing (the crossing alone: three Java strings made and
//                           freed, the cached method, the call, the exception check);
// BM_HostCall/jni_unicode   the same with texts outside ASCII (an emoji, an accent, a NUL), which
//                           take the modified UTF-8 conversion.
// allocs_per_call counts heap allocations per request.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "bridge/korva_plat_android.h"
#include "engine/core/engine.h"
#include "engine/java/embedded_jvm.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/headless_game.h"

namespace {

using namespace std::string_literals;

void Measure(benchmark::State& state, dribo::KorvaBridgePlatform& plat, const std::string& category,
             const std::string& action) {
  const std::string label;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) plat.AnalysisLog(category, action, label, -1, false);
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

void StartJvm() {
  engine::java::EmbeddedJvmSettings settings;
  settings.classPath = {DRIBO_BENCH_JAVA_CLASSES};
  engine::java::EmbeddedJvm::Start(settings);
}

void BM_HostCall(benchmark::State& state, const char* platform) {
  const std::string which = platform;
  if (which == "desktop") {
    engine::Engine engine;
    engine.GetLog().SetEcho(false);
    dribo::desktop::ScratchPreferences scratch(engine);
    dribo::desktop::DesktopPlatform plat(engine);
    Measure(state, plat, "Game", "LevelStart");
    return;
  }
  StartJvm();
  dribo::KorvaPlatAndroid plat;
  if (which == "jni") {
    Measure(state, plat, "Game", "LevelStart");
  } else {
    Measure(state, plat, "Game \xF0\x9F\x8E\xAF", "Level\0Start caf\xC3\xA9"s);
  }
}
BENCHMARK_CAPTURE(BM_HostCall, desktop, "desktop");
BENCHMARK_CAPTURE(BM_HostCall, jni, "jni");
BENCHMARK_CAPTURE(BM_HostCall, jni_unicode, "jni_unicode");

}  // namespace
