// LocalLeaderboard: the leaderboards of a host that keeps them on the device (the desktop, the
// browser). Each board, by name ("" is the default one), holds the player's ten best results with
// the date each was made, best first; of equal scores the earlier one ranks higher, so a result
// that only ties the tenth does not get in. The boards live in one JSON file beside the
// preferences, replaced as crash-safely as they are (a temporary file, flushed, renamed over the
// old one: engine::PreferencesFile), and read on first use:
//   {"format": "dribo-leaderboard", "version": 1,
//    "boards": {"": {"uploads": 3,
//                    "entries": [{"score": 120, "date": "2026-12-24 21:05", "upload": 3}]}}}
// `upload` numbers the results of a board from 1; the newest is the one numbered `uploads`.
// A damaged or foreign file: one error line, empty boards, and the file moved aside for
// inspection (when it cannot be moved it is never written over). A file that cannot be written
// costs one error line until writing works again; the results stay for this run. Never throws.
// Needs the engine's log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/preferences_file.h"
#include "game/dialogs/rank_dlg.h"

namespace engine {
class Log;
}

namespace dribo::hosts {

class LocalLeaderboard {
 public:
  static constexpr std::string_view kFileName = "leaderboard.json";
  static constexpr std::size_t kMaxEntries = 10;
  /// Larger files are refused before they are read (ten results of a few boards are far smaller).
  static constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024;

  struct Entry {
    std::int32_t score = 0;
    std::string date;
    std::uint64_t upload = 0;  // its number among the board's results, from 1
  };

  /// Keeps the boards in `file`; nullptr keeps them for this run only (one error line at the first
  /// upload).
  LocalLeaderboard(engine::Log& log, std::unique_ptr<engine::PreferencesFile> file);
  ~LocalLeaderboard();
  LocalLeaderboard(const LocalLeaderboard&) = delete;
  LocalLeaderboard& operator=(const LocalLeaderboard&) = delete;

  /// Adds `score`, made at `date`, to `board` and saves; false when the file could not be written
  /// (the result is kept for this run).
  bool Upload(const std::string& board, std::int32_t score, std::string date);
  /// The entries of `board`, best first; none for a board without results.
  std::vector<Entry> Entries(const std::string& board);
  /// The entries of `board` as the leaderboard dialog shows them, the latest upload marked.
  std::vector<RankRow> Rows(const std::string& board);

 private:
  struct Board {
    std::uint64_t uploads = 0;
    std::vector<Entry> entries;
  };

  void EnsureLoaded();
  /// Takes the boards of `bytes`; false (and no board) when they are not a leaderboard file.
  bool Parse(const std::string& bytes, std::string& reason);
  void Reject(const std::string& reason);
  bool Save();

  engine::Log& log_;
  std::unique_ptr<engine::PreferencesFile> file_;
  std::map<std::string, Board, std::less<>> boards_;
  bool loaded_ = false;
  bool keepDamagedFile_ = false;  // a damaged file could not be moved aside: never write over it
  bool failing_ = false;          // the last save failed and said so
};

}  // namespace dribo::hosts
