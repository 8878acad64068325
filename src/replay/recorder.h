// Recorder: writes a replay file as the game goes (every frame's lines are flushed at the end of
// the frame, so a crash leaves every whole frame behind) and closes it with its end line. It
// reads what reached the engine in each frame: the pointer events, hover and back key of the input
// step, the screen size, the host answers delivered; and the round checks of the game.
// It can also keep the run's latest best game: whenever the stored best score rises, and again
// once that game is over, the recording up to then is copied, closed, to the best-game file,
// marked with the frame at which that game began.
// Needs the engine's Input and the game's scene.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "replay/replay_format.h"
#include "replay/round_check.h"

namespace engine {
class Engine;
}

namespace dribo::replay {

class Recorder final : public engine::Input::Listener {
 public:
  /// Starts a file at `path` (replacing one there) with `header`, before the scene's first frame;
  /// nothing and `error` on failure.
  static std::unique_ptr<Recorder> Open(engine::Engine& engine, const std::filesystem::path& path,
                                        const Header& header, std::string& error);
  /// Closes the file cleanly.
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  /// Copies each game that raised the stored best score, once it is over, to `path`.
  void KeepBestGames(const std::filesystem::path& path);
  /// Writes the frame that just ran, `seconds` being the real time step it was given.
  void AfterFrame(float seconds);
  /// Writes the end line and closes the file (the destructor does it when not called).
  void Close();

  const std::filesystem::path& Path() const { return path_; }
  std::int64_t Frames() const { return frames_; }

  void AfterPoll(engine::Input& input) override;

 private:
  Recorder(engine::Engine& engine, std::filesystem::path path, std::FILE* file);
  bool Write(const std::string& text);
  int StoredBest();
  void WriteBestGame();

  engine::Engine& engine_;
  std::filesystem::path path_;
  std::FILE* file_;
  Frame frame_;
  RoundWatch rounds_;
  std::int64_t frames_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::filesystem::path bestPath_;
  int best_ = 0;
  bool bestPending_ = false;
  std::int32_t lastRound_ = 0;
  std::int64_t gameStart_ = 0;  // frames before the current game began
};

}  // namespace dribo::replay
