/*
 * Fills the leaderboard's template lines from a list of results and shows the dialog. ShowDlg sets
 * the rows before showing, and SetRows keeps its own copy of those that fit, which then decides
 * which lines and which caption are visible.
 */
#include "game/dialogs/rank_dlg.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/flow/res_dribo.h"
#include "game/flow/screen_helpers.h"
#include "ui/extend_node.h"

namespace dribo {

RankDlg* RankDlg::ShowDlg(engine::Scene& scene, const std::vector<RankRow>& rows) {
  RankDlg* dlg = Single<RankDlg>(ResDribo::Instance()->layRank, scene, "layRank");
  if (dlg == nullptr) return nullptr;
  dlg->SetRows(rows);
  dlg->ShowOnCurrent();
  return dlg;
}

void RankDlg::SetRows(const std::vector<RankRow>& rows) {
  // The smaller count keeps the end iterator inside `rows`: with ten lines, twelve results are cut
  // to the first ten, and three are all kept.
  rows_.assign(rows.begin(),
               rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), lines.size())));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    engine::Node* row = CommUtil::Part(line.row, *this, "lines.row");
    if (row == nullptr) continue;
    const bool used = i < rows_.size();
    row->SetActive(used);
    // A hidden line keeps its old texts, which are written again before it is next used.
    if (!used) continue;
    const RankRow& shown = rows_[i];
    if (engine::Image* mark = CommUtil::Part(line.mark, *this, "lines.mark")) {
      // Set both ways, so a line reused for an older result loses its mark.
      mark->GetNode().SetActive(shown.newest);
    }
    if (engine::Text* rank = CommUtil::Part(line.rank, *this, "lines.rank")) {
      // The rank is the position in the list, so the first row reads 1 and equal scores still get
      // different ranks.
      rank->SetText(std::to_string(i + 1));
    }
    if (engine::Text* score = CommUtil::Part(line.score, *this, "lines.score")) {
      score->SetText(std::to_string(shown.score));
    }
    if (engine::Text* date = CommUtil::Part(line.date, *this, "lines.date")) {
      date->SetText(shown.date);
    }
  }
  if (engine::Text* empty = CommUtil::Part(lblEmpty, *this, "lblEmpty")) {
    empty->GetNode().SetActive(rows_.empty());
  }
}

bool RankDlg::OnMessage(std::string_view method, std::string_view /*argument*/) {
  static constexpr ButtonRoute<RankDlg> kButtons[] = {
      {"Dismiss", &RankDlg::Dismiss},
  };
  return RouteButton(*this, method, kButtons);
}

}  // namespace dribo
