// A process that saves the preferences over and over is killed at random moments; every time, the
// file that is left loads cleanly and holds one whole generation of values, the last one saved or
// a later one, never a mix and never a broken file.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "engine/platform/platform_support.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"

namespace platform_test {
namespace {

constexpr int kKills = 60;
constexpr int kKeys = 200;  // a file of a few kilobytes, so a save takes many write calls
constexpr int kMaxDelayMicroseconds = 30'000;

int ValueOf(int generation, int key) {
  return generation * 1000 + key;
}

void WriteGeneration(engine::Preferences& store, int generation) {
  store.SetInt("generation", generation);
  for (int key = 0; key < kKeys; ++key) {
    store.SetInt("k" + std::to_string(key), ValueOf(generation, key));
  }
  store.SetFloat("half", static_cast<float>(generation) * 0.5f);
}

/// The child: saves generation after generation from the stored one on, until it is killed; says
/// on `ready` (one byte) when its set-up is done and the saving starts.
[[noreturn]] void SaveForever(const fs::path& path, pid_t parent, int ready) {
  engine::Engine childEngine;
  childEngine.GetLog().SetEcho(false);
  engine::Preferences store(childEngine);
  store.SetPath(path);
  const char go = 'g';
  if (write(ready, &go, 1) != 1) _exit(5);
  for (int generation = store.GetInt("generation", 0) + 1;; ++generation) {
    WriteGeneration(store, generation);
    if (!store.Save()) _exit(3);
    if (getppid() != parent) _exit(4);  // the test is gone: stop
  }
}

class PreferencesCrashTest : public PlatformTest {
 protected:
  TempFolder folder;
};

TEST_F(PreferencesCrashTest, KilledMidSaveLeavesTheOldOrTheNewValuesNeverABrokenFile) {
  const fs::path path = folder.Path() / "prefs.json";
  engine::Random delays(20240601);
  int lastGeneration = 0;
  int advanced = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(::testing::Message() << "kill " << kill);
    const pid_t parent = getpid();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(path, parent, ready[1]);
    // The kill's moment counts from the start of the saving, not from the fork: on a busy machine
    // (or under the sanitizers) the child's set-up alone can outlast the longest delay.
    close(ready[1]);  // a child that dies before saying so ends the read
    char go = 0;
    const bool started = read(ready[0], &go, 1) == 1;
    close(ready[0]);

    const long delay = delays.Range(0, kMaxDelayMicroseconds);
    const timespec pause{0, delay * 1000};
    nanosleep(&pause, nullptr);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    ASSERT_TRUE(started) << "the child did not start saving";

    eng.GetLog().ClearEntries();
    engine::Preferences store(eng);
    store.SetPath(path);
    const int generation = store.GetInt("generation", 0);
    EXPECT_EQ(LogCount(), 0u) << eng.GetLog().Entries()[0].text;
    ASSERT_GE(generation, lastGeneration);
    if (generation > 0) {
      for (int key = 0; key < kKeys; ++key) {
        ASSERT_EQ(store.GetInt("k" + std::to_string(key), -1), ValueOf(generation, key)) << key;
      }
      EXPECT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(generation) * 0.5f);
    }
    if (generation > lastGeneration) ++advanced;
    lastGeneration = generation;
  }
  EXPECT_TRUE(NamesStartingWith(folder.Path(), "prefs.json.bad").empty());
  EXPECT_GT(advanced, kKills / 4);  // the children did save, most of the time
}

}  // namespace
}  // namespace platform_test
