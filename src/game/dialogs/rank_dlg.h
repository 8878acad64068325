// RankDlg: the leaderboard of a host that keeps it on the device (the desktop, the browser): up to
// ten rows of rank, score and date, best first, with the newest result marked; a line saying so
// when the board is empty. The host opens it, over whatever dialog asked for it; the close button
// or the back key dismisses it, and like every game dialog it holds the game clock while it is up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/core/ref.h"
#include "game/dialogs/base_dlg.h"

namespace engine {
class Image;
class Node;
class Scene;
class Text;
}  // namespace engine

namespace dribo {

/// One result on the board, as the dialog shows it.
struct RankRow {
  std::int32_t score = 0;
  /// When it was made, as the host writes it ("2026-12-24 21:05").
  std::string date;
  /// The latest result uploaded to the board.
  bool newest = false;
};

/// Instance(): the one dialog, or nullptr before the first show.
class RankDlg : public MonoSingleton<RankDlg, SingletonPolicy::kFirstWins, BaseDlg> {
 public:
  /// Rows the template holds; a board shows at most this many.
  static constexpr int kRows = 10;
  /// The caption when the board has no result yet.
  static constexpr std::string_view kEmptyText = "No scores yet. Play a game!";

  /// One row of the template: its node, the mark behind the newest result and its three texts.
  struct Line {
    engine::Ref<engine::Node> row;
    engine::Ref<engine::Image> mark;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> date;
  };
  /// The rows, best first; set in the template.
  std::vector<Line> lines;
  /// The empty board's caption; set in the template.
  engine::Ref<engine::Text> lblEmpty;

  /// Fills the dialog with `rows` (best first; those past kRows are left out) and shows it on the
  /// current activity, making it from its template in `scene` first. nullptr when the template is
  /// missing (one error line).
  static RankDlg* ShowDlg(engine::Scene& scene, const std::vector<RankRow>& rows);
  /// Shows `rows` in the template's lines; the others are hidden.
  void SetRows(const std::vector<RankRow>& rows);
  /// The rows shown now.
  const std::vector<RankRow>& Rows() const { return rows_; }

  /// Runs the button handler named `method`; the leaderboard has only Dismiss.
  bool OnMessage(std::string_view method, std::string_view argument) override;

 private:
  std::vector<RankRow> rows_;
};

}  // namespace dribo
