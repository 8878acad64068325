// The replay file: everything that reached the engine in one run, so that the run can be played
// again exactly. It is text, one record a line, each line ending in " *" and the FNV-1a hash
// (8 hex digits) of what comes before it, so a damaged byte is found at its line:
//
//   dribo-replay 1                 the format and its number (kFormat)
//   version 0.1                    the game's version; another version's files are refused
//   seed 42                        the seed of the game's identifiers and clock readings
//   screen 720 1280                the screen size in pixels before the first frame
//   autoplay 3 42                  (autoplay runs) games to play and the autoplayer's seed
//   frame 3c888889                 a frame: its real time step in seconds (float bits, hex)
//   size 720 1280                  the screen size changed in this frame's input step
//   focus 1|0, pause 1|0           the app gained or lost focus, was minimised or restored
//   answer OnAdvertRewardOk ARG    a host answer delivered in this frame (ARG escaped, may be "")
//   press|drag|release X Y ID      a pointer event (screen pixels as float bits, pointer id)
//   hover X Y                      a pointer move with no button held
//   back                           the back key released
//   check ROUND SCORE BALLS FIELD  the game after a frame in which its round changed
//   watch FRAMES                   (kept best games) the game to watch begins after FRAMES frames
//   end FRAMES ROUND SCORE BALLS FIELD  the run closed cleanly after FRAMES frames, in this state
//
// A file without its end line is what a run that stopped early (a crash) left behind: every
// whole frame in it plays. Shared by every host: nothing here knows which one runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace dribo::replay {

/// The number of the file format this build writes and reads.
inline constexpr int kFormat = 1;
/// Larger files are refused before they are read (an hour of frames is about 6 MB).
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024 * 1024;

/// The game's version, as recorded in every file.
std::string_view GameVersion();

struct Header {
  std::string version;
  std::uint64_t seed = 0;
  int screenWidth = 720;
  int screenHeight = 1280;
  int autoplayGames = 0;  // 0: a player's run
  std::uint64_t autoplaySeed = 0;
};

/// A host answer: the method called on the bridge's node and its text argument.
struct Answer {
  std::string method;
  std::string argument;
  bool operator==(const Answer&) const = default;
};

/// The game's course at one point: what a replay must reach at the same frame.
struct Check {
  std::int32_t round = 0;
  std::int32_t score = 0;
  std::int32_t balls = 0;
  std::uint64_t field = 0;  // hash of the blocks' hit points and places and the pickups' places
  bool operator==(const Check&) const = default;
};

struct Frame {
  float seconds = 0.0f;
  std::optional<std::pair<int, int>> size;
  std::vector<engine::AppEvent> app;
  std::vector<Answer> answers;
  std::vector<engine::PointerEvent> pointers;
  std::optional<engine::Vec2> hover;
  bool backKey = false;
  /// The pause key (P or Space) released.
  bool pauseKey = false;
  std::optional<Check> check;
};

struct Replay {
  Header header;
  std::vector<Frame> frames;
  std::int64_t watchFrom = 0;  // frames before the part worth watching (a kept best game's start)
  bool closed = false;         // the end line was there
  Check last;                  // the state the end line gives
};

/// The header's lines.
std::string HeaderText(const Header& header);
/// The lines of one frame.
std::string FrameText(const Frame& frame);
/// The line that marks where the part worth watching begins.
std::string WatchText(std::int64_t frames);
/// The end line.
std::string EndText(std::int64_t frames, const Check& last);

/// Reads a whole file; on any fault returns nothing and sets `error` to a message that names the
/// file and the first line (and frame) at fault.
std::optional<Replay> Load(const std::filesystem::path& path, std::string& error);
/// The same for text already in memory; `name` stands for the file in messages.
std::optional<Replay> Parse(std::string_view text, std::string_view name, std::string& error);

/// "round 3, score 40, balls 2, field 1a2b..." for messages.
std::string CheckText(const Check& check);

}  // namespace dribo::replay
