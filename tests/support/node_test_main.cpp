// The test binaries' main in the WebAssembly build, where they run under node: GoogleTest's own,
// except that the cases node cannot run are skipped with the reason (CTest counts them as
// skipped, not passed). Each CTest test runs one case, named by --gtest_filter.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Unsupported {
  const char* cases;  // a GoogleTest filter pattern: * and ? stand for any text
  const char* reason;
};

constexpr Unsupported kUnsupported[] = {
    {"AudioMixer.*", "node has no sound device for SDL's browser audio"},
    {"Missing/AudioDevice.*/Library", "the page links SDL_mixer in: there is no library to miss"},
    {"Missing/AudioDevice.*/Calls", "the page links SDL_mixer in: there is no library to miss"},
    {"EntropyTest.ClockTicksAreLocalTimeSinceYearOne",
     "the clock's zone is the JavaScript engine's; TZ is not read"},
    {"DeviceConventionsTest.*",
     "the C library knows no locales (and takes any name); the page reads the browser's instead"},
    {"PreferencesCrashTest.*", "it kills a child process mid-save; node runs no child programs"},
    {"PreferencesTest.SomethingThatIsNotAFileIsUnreadableAndMovedAside",
     "node's file system offers no named pipes"},
    {"PreferencesTest.TemporaryFilesLeftByADeadSaveGoOnceTheyAreOld",
     "file times cannot be set back through node's file system"},
    {"WindowEventsTest.*", "SDL's browser video needs a page; node has none"},
    {"SpriteSheetFileTest.TheBuildsOwnFileIsWhatPaintingMakesNow",
     "the page paints its sprite sheet at start-up: its build writes no file"},
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::string filter = GTEST_FLAG_GET(filter);
  for (const Unsupported& entry : kUnsupported) {
    if (fnmatch(entry.cases, filter.c_str(), 0) == 0) {
      // GoogleTest's own word for it, which CTest reads as skipped.
      std::printf("[  SKIPPED ] %s: not run under node: %s\n", filter.c_str(), entry.reason);
      return 0;
    }
  }
  return RUN_ALL_TESTS();
}
