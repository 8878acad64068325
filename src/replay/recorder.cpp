/*
 * Writes a replay file one frame at a time. Within a frame, AfterPoll() copies what the input step
 * saw into `frame_`; after it, AfterFrame() adds the time step and the round check, writes the
 * lines and clears `frame_`. Once a best-game path is set, AfterFrame() also watches the stored
 * best score and copies the file so far when it rises. A failed write closes the file, and a null
 * `file_` turns the later writes into no-ops.
 */
#include "replay/recorder.h"

#include <system_error>
#include <utility>

#include "audio/storage_dribo.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "game/flow/play_data.h"
#include "replay/host_answers.h"

namespace dribo::replay {

std::unique_ptr<Recorder> Recorder::Open(engine::Engine& engine, const std::filesystem::path& path,
                                         const Header& header, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write the replay file " + path.string() + ": " +
            std::error_code(errno, std::generic_category()).message();
    return nullptr;
  }
  ResetGameStatics(engine);
  std::unique_ptr<Recorder> recorder(new Recorder(engine, path, file));
  // On failure Write() has already closed the file, and destroying the recorder takes its listener
  // off the input again.
  if (!recorder->Write(HeaderText(header))) {
    error = "cannot write the replay file " + path.string();
    return nullptr;
  }
  return recorder;
}

Recorder::Recorder(engine::Engine& engine, std::filesystem::path path, std::FILE* file)
    : engine_(engine), path_(std::move(path)), file_(file) {
  engine_.Get<HostAnswers>();  // delivers before this listener reads what was delivered
  engine_.Get<engine::Input>().AddListener(this);
  screenWidth_ = engine_.GetScreen().Width();
  screenHeight_ = engine_.GetScreen().Height();
}

Recorder::~Recorder() {
  // Closing writes the end line, which can fail only for want of memory; the destructor must not
  // throw, and the listener must go either way (the recording then lacks its end, as if killed).
  try {
    Close();
  } catch (...) {
  }
  if (auto* input = engine_.Find<engine::Input>()) input->RemoveListener(this);
}

bool Recorder::Write(const std::string& text) {
  if (file_ == nullptr) return false;
  if (std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0) {
    return true;
  }
  // Logged once per recording: the file is null afterwards, so later calls return at the top.
  engine_.GetLog().Error("Replay: writing {} failed; the recording stops here, the game goes on",
                         path_.string());
  std::fclose(file_);
  file_ = nullptr;
  return false;
}

void Recorder::AfterPoll(engine::Input& input) {
  frame_.pointers = input.PointerEvents();
  frame_.app = input.AppEvents();
  frame_.backKey = input.BackKeyReleased();
  frame_.pauseKey = input.PauseKeyReleased();
  frame_.hover.reset();
  if (input.HoverMoved()) frame_.hover = input.HoverPosition();
  const engine::Screen& screen = engine_.GetScreen();
  // The size is stored only in the frame where it changed; the replay keeps the last one it set
  // until then.
  frame_.size.reset();
  if (screen.Width() != screenWidth_ || screen.Height() != screenHeight_) {
    screenWidth_ = screen.Width();
    screenHeight_ = screen.Height();
    frame_.size = {screenWidth_, screenHeight_};
  }
  frame_.answers = engine_.Get<HostAnswers>().Delivered();
}

int Recorder::StoredBest() {
  return engine_.Get<engine::Preferences>().GetInt(StorageDribo::kScoreBest);
}

void Recorder::KeepBestGames(const std::filesystem::path& path) {
  bestPath_ = path;
  // The score stored by earlier runs is the mark to beat, so it does not cause a copy by itself.
  best_ = StoredBest();
}

void Recorder::AfterFrame(float seconds) {
  frame_.seconds = seconds;
  frame_.check = rounds_.AfterFrame();
  ++frames_;
  Write(FrameText(frame_));
  frame_ = Frame{};
  if (bestPath_.empty()) return;
  const std::int32_t round = PlayData::Instance().round;
  // A round number that falls means a new game has begun: the one before it is over.
  if (round < lastRound_) {
    // Written before `gameStart_` moves, so the copy is marked with the start of the game that is
    // over.
    if (bestPending_) WriteBestGame();
    // `frames_` already counts the frame in which the number fell: if that was the 500th, the
    // replay skips 500 frames and starts showing the next one.
    gameStart_ = frames_;
  }
  lastRound_ = round;
  // Kept at once too, so the home screen can offer it before the next game begins.
  const int best = StoredBest();
  if (best > best_) {
    best_ = best;
    WriteBestGame();
    // Set after WriteBestGame(), which clears it. If the best rises from 40 to 55 in mid-game, a
    // copy is made now and a second one, with the rest of the game, when the round number falls or
    // the recorder closes.
    bestPending_ = true;
  }
}

// Builds the copy in a ".new" file and renames it over the previous one, so a failed step before
// the rename leaves the earlier best game in place. Write() has flushed every frame, so the copy
// holds them all; only the copy gets the watch and end lines, and the recording goes on.
void Recorder::WriteBestGame() {
  bestPending_ = false;
  if (file_ == nullptr) return;
  const std::filesystem::path temporary = bestPath_.string() + ".new";
  std::error_code error;
  std::filesystem::copy_file(path_, temporary, std::filesystem::copy_options::overwrite_existing,
                             error);
  std::FILE* copy = error ? nullptr : std::fopen(temporary.c_str(), "ab");
  const std::string end = WatchText(gameStart_) + EndText(frames_, CurrentCheck());
  const bool written =
      copy != nullptr && std::fwrite(end.data(), 1, end.size(), copy) == end.size();
  // Closing writes out what is still buffered, so a failure here counts as a failed write.
  if (copy != nullptr && std::fclose(copy) != 0) error = std::make_error_code(std::errc::io_error);
  if (written && !error) std::filesystem::rename(temporary, bestPath_, error);
  if (!written || error) {
    engine_.GetLog().Warning("Replay: the best game could not be kept in {}", bestPath_.string());
    std::filesystem::remove(temporary, error);
  }
}

void Recorder::Close() {
  if (file_ == nullptr) return;
  // Must come before the end line below: the copy gets an end line of its own, and the reader
  // refuses records after one.
  if (bestPending_) WriteBestGame();
  if (Write(EndText(frames_, CurrentCheck()))) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace dribo::replay
