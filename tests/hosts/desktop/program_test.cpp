// The desktop program as a player or a script starts it: what it prints and how it exits for
// help, its version, sizes it cannot draw and screenshots it cannot write; what killing it in the
// middle of a game leaves behind, and how the next start tidies that up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/platform_support.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"

extern char** environ;

namespace {

using platform_test::TempFolder;
namespace fs = std::filesystem;

struct Ran {
  int code = -1;  // the exit code, -1 when it did not exit by itself
  std::string out;
  std::string err;
};

class ProgramTest : public platform_test::PlatformTest {
 protected:
  /// Runs the game program with `args` (shell words), its temporary folder in our scratch folder,
  /// with the environment's settings `env` (shell words) added.
  Ran Run(const std::string& args, const std::string& env = "") {
    const fs::path out = folder.Path() / "out.txt";
    const fs::path err = folder.Path() / "err.txt";
    const std::string command = "TMPDIR='" + Tmp().string() + "' SDL_VIDEODRIVER=dummy " + env +
                                " '" + DRIBO_PROGRAM + "' " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, platform_test::ReadFile(out),
            platform_test::ReadFile(err)};
  }

  fs::path Tmp() {
    const fs::path tmp = folder.Path() / "tmp";
    fs::create_directories(tmp);
    return tmp;
  }

  std::vector<std::string> ScratchFolders() {
    return platform_test::NamesStartingWith(Tmp(), "dribo-scratch-");
  }

  TempFolder folder;
};

TEST_F(ProgramTest, EachCommandLineGetsItsAnswerAndExitCode) {
  const struct {
    const char* args;
    int code;
    bool onError;  // the answer is on standard error, else on standard output
    const char* shows;
  } cases[] = {
      {"--help", 0, false, "--version"},
      {"-h", 0, false, "usage: dribo"},
      {"--version", 0, false, "dribo 0.1"},
      // Past the limit a screen fails inside SDL's software renderer, or takes gigabytes.
      {"--headless --screenshot x.png --screen 20000x20000", 2, true, "at most 8192x8192"},
      {"--headless --screenshot x.png --screen 8193x100", 2, true, "at most 8192x8192"},
      {"--headless --frames 1 --screen 100x100000", 2, true, "at most 8192x8192"},
      {"--headless --frames 1 --screen 8192x64", 0, true, ""},
      // A screenshot that cannot be written is a failed run with the reason, never "written".
      {"--headless --frames 2 --screen 36x64 --screenshot /dev/full", 1, true,
       "No space left on device"},
      {"--headless --frames 2 --screen 36x64 --screenshot /no/such/folder/shot.png", 1, true,
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.code, c.code) << ran.err;
    const std::string& answer = c.onError ? ran.err : ran.out;
    EXPECT_NE(answer.find(c.shows), std::string::npos) << answer;
    EXPECT_EQ(ran.err.find("written"), std::string::npos) << ran.err;
    if (!c.onError) {
      EXPECT_TRUE(ran.err.empty()) << ran.err;
    }
  }
}

TEST_F(ProgramTest, OnlyARunThatPlaysSoundLoadsTheSoundLibrary) {
  const std::string shot = " --screenshot '" + (folder.Path() / "shot.png").string() + "'";
  const struct {
    std::string args;
    bool loads;
  } cases[] = {
      {"--headless --frames 2 --screen 36x64" + shot, false},
      {"--headless --seed 1 --frames 2", false},
      {"--headless --autoplay --seed 1 --frames 2", false},
      {"--seed 1 --frames 2 --screen 36x64" + shot, false},
      {"--seed 1 --frames 2 --screen 36x64", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The dynamic linker names every library it starts.
    const Ran ran = Run(c.args, "SDL_AUDIODRIVER=dummy LD_DEBUG=libs");
    EXPECT_EQ(ran.code, 0) << ran.err;
    ASSERT_NE(ran.err.find("calling init: "), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find("libSDL2_mixer") != std::string::npos, c.loads);
    EXPECT_EQ(ran.err.find("no sound device"), std::string::npos);
  }
}

/// The program's process, started without a shell so that it can be killed by its id.
pid_t Start(const std::vector<std::string>& args, const fs::path& tmp) {
  std::vector<std::string> env = {"TMPDIR=" + tmp.string(), "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!entry.starts_with("TMPDIR=")) env.push_back(entry);
  }
  std::vector<char*> argv{const_cast<char*>(DRIBO_PROGRAM)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, DRIBO_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST_F(ProgramTest, KilledMidGameItLeavesWholeStoredValuesAndTheNextStartTidiesUp) {
  constexpr int kKills = 6;
  engine::Random delays(20261224);
  int bestScores = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(::testing::Message() << "kill " << kill);
    const pid_t child = Start(
        {"--headless", "--autoplay", "--games", "50", "--seed", std::to_string(kill + 1)}, Tmp());
    ASSERT_GT(child, 0);
    const long delay = delays.Range(300, 1500);
    const timespec pause{delay / 1000, (delay % 1000) * 1'000'000};
    nanosleep(&pause, nullptr);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "it stopped by itself with " << WEXITSTATUS(status);
  }

  // Each run left its folder; every file in them loads cleanly.
  const std::vector<std::string> left = ScratchFolders();
  ASSERT_EQ(left.size(), static_cast<std::size_t>(kKills));
  for (const std::string& name : left) {
    SCOPED_TRACE(name);
    const fs::path file = Tmp() / name / "prefs.json";
    if (!fs::exists(file)) continue;
    eng.GetLog().ClearEntries();
    engine::Preferences store(eng);
    store.SetPath(file);
    if (store.GetInt("DriboScoreBest", -1) > 0) ++bestScores;
    EXPECT_EQ(LogCount(), 0u) << eng.GetLog().Entries()[0].text;
    EXPECT_TRUE(platform_test::NamesStartingWith(Tmp() / name, "prefs.json.bad").empty());
  }
  EXPECT_GT(bestScores, 0);  // the games did save as they went

  // The next start removes the folders of runs that are gone, once they are old; a recent one
  // may belong to a run that is starting right now, and a running program's stays.
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (std::size_t i = 1; i < left.size(); ++i) fs::last_write_time(Tmp() / left[i], anHourAgo);
  const fs::path mine = Tmp() / ("dribo-scratch-" + std::to_string(getpid()) + "-1-1");
  fs::create_directories(mine);
  fs::last_write_time(mine, anHourAgo);
  const fs::path other = Tmp() / "dribo-other";
  fs::create_directories(other);
  fs::last_write_time(other, anHourAgo);
  const Ran ran = Run("--headless --autoplay --games 1 --seed 1 --frames 2");
  EXPECT_EQ(ran.code, 0) << ran.err;

  std::vector<std::string> kept{left[0], mine.filename().string()};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(ScratchFolders(), kept);
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
