// The soak's player: one process that plays a run of seeded autoplay games on the real game,
// headless, and measures its memory after every game. It prints one JSON line and exits 1 on any
// error logged, any unfinished round, an incomplete run, or live heap memory that grew from the
// first games to the last ones (the median of each window, beyond a small allowance).
// Usage: dribo-soak --games N --seed S [--window W]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DRIBO_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRIBO_SOAK_ASAN 1
#endif
#endif
#if defined(DRIBO_SOAK_ASAN)
// The address sanitizer's count of live heap bytes (its runtime has it; GCC ships no header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/core/log.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"

namespace {

/// Bytes the program holds on its heap right now.
std::size_t LiveHeapBytes() {
#if defined(DRIBO_SOAK_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

/// Resident memory of the process in KiB.
std::size_t ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

std::size_t Median(std::vector<std::size_t> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

/// Writes the error lines logged since the last call to standard error (the first few of the
/// run), and forgets every line, so that a long run keeps no log in memory.
void ShowErrors(engine::Log& log) {
  static int shown = 0;
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.level < engine::LogLevel::kError || shown >= 20) continue;
    std::fprintf(stderr, "error: %s\n", entry.text.c_str());
    ++shown;
  }
  log.ClearEntries();
}

bool ReadNumber(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long long games = 0;
  long long seed = 0;
  long long window = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    long long* target = arg == "--games"    ? &games
                        : arg == "--seed"   ? &seed
                        : arg == "--window" ? &window
                                            : nullptr;
    if (target == nullptr || !ReadNumber(argv[i + 1], *target)) {
      std::fprintf(stderr, "usage: dribo-soak --games N --seed S [--window W]\n");
      return 2;
    }
  }
  if (games < 2 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: dribo-soak --games N (at least 2) --seed S [--window W]\n");
    return 2;
  }
  if (window < 1) window = std::min<long long>(100, games / 2);
  window = std::min(window, games / 2);

  // Allowed growth of the live heap from the first window to the last: what one game may still
  // hold by chance (a pool grown by one, a longer row list), far below a leak of a few KiB a game.
  constexpr std::size_t kAllowanceBytes = 128 * 1024;

  dribo::desktop::HeadlessGameSettings settings;
  settings.seed = static_cast<std::uint64_t>(seed);
  settings.quietLog = true;
  std::vector<std::size_t> heap;
  std::size_t rssAt100 = 0;  // resident memory after game 100 and after the last game
  std::size_t rssLast = 0;
  dribo::desktop::AutoplaySummary summary;
  {
    dribo::desktop::HeadlessGame game(settings);
    dribo::desktop::AutoplaySettings play;
    play.games = static_cast<int>(games);
    play.seed = static_cast<std::uint64_t>(seed);
    dribo::desktop::Autoplayer player(game.Engine(), play);
    int unfinished = 0;
    while (!player.Done() && !game.Engine().QuitRequested()) {
      game.Frame();
      player.AfterFrame();
      ShowErrors(game.Engine().GetLog());
      if (player.Summary().unfinishedRounds > unfinished) {
        unfinished = player.Summary().unfinishedRounds;
        std::fprintf(stderr, "unfinished round in game %d of seed %lld\n",
                     player.Summary().games + 1, seed);
      }
      if (static_cast<std::size_t>(player.Summary().games) > heap.size()) {
        heap.push_back(LiveHeapBytes());
        rssLast = ResidentKib();
        if (heap.size() == 100) rssAt100 = rssLast;
      }
    }
    summary = player.Summary();
  }
  const auto w = static_cast<std::ptrdiff_t>(window);
  const std::size_t first = heap.size() >= static_cast<std::size_t>(2 * w)
                                ? Median(std::vector<std::size_t>(heap.begin(), heap.begin() + w))
                                : 0;
  const std::size_t last = heap.size() >= static_cast<std::size_t>(2 * w)
                               ? Median(std::vector<std::size_t>(heap.end() - w, heap.end()))
                               : 0;
  const bool grew = last > first + kAllowanceBytes;
  std::printf(
      "{\"seed\":%lld,\"games\":%d,\"rounds\":%lld,\"errors\":%d,\"unfinished_rounds\":%d,"
      "\"complete\":%s,\"window\":%lld,\"heap_first_kib\":%zu,\"heap_last_kib\":%zu,"
      "\"rss_game_100_kib\":%zu,\"rss_last_game_kib\":%zu,\"grew\":%s}\n",
      seed, summary.games, static_cast<long long>(summary.rounds), summary.errors,
      summary.unfinishedRounds, summary.complete ? "true" : "false", window, first / 1024,
      last / 1024, rssAt100, rssLast, grew ? "true" : "false");
  return summary.Clean() && !grew ? 0 : 1;
}
