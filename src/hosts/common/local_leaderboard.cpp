/*
 * Ranks results per named board in memory and mirrors all boards to one JSON file. Each public
 * call first goes through EnsureLoaded, which reads the file once and either takes its boards
 * whole through Parse or starts empty through Reject. Upload inserts into the ranked list, trims
 * it and rewrites the whole file. The per-board upload counter ties it together: it breaks ties in
 * rank, and it tells Rows which entry is the latest.
 */
#include "hosts/common/local_leaderboard.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"

namespace dribo::hosts {

namespace {

using Json = nlohmann::json;

// Save writes this name and version and Parse insists on both, so changing either makes files
// already on a device count as damaged.
constexpr std::string_view kFormat = "dribo-leaderboard";
constexpr int kVersion = 1;

/// Best first; of equal scores the earlier result.
bool RanksHigher(const LocalLeaderboard::Entry& a, const LocalLeaderboard::Entry& b) {
  // A lower upload number means an earlier result: 120 from upload 3 ranks above 120 from upload
  // 5.
  return a.score != b.score ? a.score > b.score : a.upload < b.upload;
}

/// The entry `value` holds; false when it is not one.
bool ReadEntry(const Json& value, LocalLeaderboard::Entry& entry) {
  if (!value.is_object()) return false;
  const auto score = value.find("score");
  const auto date = value.find("date");
  const auto upload = value.find("upload");
  if (score == value.end() || !score->is_number_integer() || date == value.end() ||
      !date->is_string() || upload == value.end() || !upload->is_number_unsigned()) {
    return false;
  }
  const std::int64_t wide = score->get<std::int64_t>();
  // An unsigned number beyond the signed 64-bit range wraps in the conversion above:
  // 18446744073709551615 becomes -1 and would pass the range test below. Unsigned values are
  // therefore compared in their own type first.
  if (score->is_number_unsigned() &&
      score->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()}) {
    return false;
  }
  if (wide < std::numeric_limits<std::int32_t>::min() ||
      wide > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  entry.score = static_cast<std::int32_t>(wide);
  entry.date = date->get<std::string>();
  entry.upload = upload->get<std::uint64_t>();
  // Upload increments the counter before using it, so 0 is never a number it gave out.
  return entry.upload > 0;
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(engine::Log& log, std::unique_ptr<engine::PreferencesFile> file)
    : log_(log), file_(std::move(file)) {}

LocalLeaderboard::~LocalLeaderboard() = default;

bool LocalLeaderboard::Upload(const std::string& board, std::int32_t score, std::string date) {
  EnsureLoaded();
  // The first upload to a name creates its board, with the counter at 0.
  Board& kept = boards_[board];
  // The number is used up even when the result does not make the list. Rows then marks no entry,
  // since none carries the latest number.
  Entry entry{score, std::move(date), ++kept.uploads};
  // Relies on the entries being in rank order. The new entry has the highest upload number, so it
  // lands behind its equals: 90 added to 120, 90, 90, 40 goes to index 3.
  const auto at = std::upper_bound(kept.entries.begin(), kept.entries.end(), entry, RanksHigher);
  kept.entries.insert(at, std::move(entry));
  // With ten entries kept, a result that ties the tenth is inserted at index 10 and cut off again
  // here.
  if (kept.entries.size() > kMaxEntries) kept.entries.resize(kMaxEntries);
  return Save();
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Entries(const std::string& board) {
  EnsureLoaded();
  const auto found = boards_.find(board);
  return found == boards_.end() ? std::vector<Entry>{} : found->second.entries;
}

std::vector<RankRow> LocalLeaderboard::Rows(const std::string& board) {
  EnsureLoaded();
  std::vector<RankRow> rows;
  const auto found = boards_.find(board);
  if (found == boards_.end()) return rows;
  for (const Entry& entry : found->second.entries) {
    rows.push_back({entry.score, entry.date, entry.upload == found->second.uploads});
  }
  return rows;
}

void LocalLeaderboard::EnsureLoaded() {
  if (loaded_) return;
  // Set before the read, so a missing or rejected file is not read again on later calls; they work
  // on the boards in memory.
  loaded_ = true;
  if (!file_) return;
  const engine::PreferencesFile::ReadResult read = file_->Read(kMaxFileBytes);
  switch (read.status) {
    case engine::PreferencesFile::ReadStatus::kMissing:
      return;
    case engine::PreferencesFile::ReadStatus::kFailed:
      Reject(read.detail);
      return;
    case engine::PreferencesFile::ReadStatus::kFound: {
      std::string reason;
      if (!Parse(read.bytes, reason)) Reject(reason);
      return;
    }
  }
}

bool LocalLeaderboard::Parse(const std::string& bytes, std::string& reason) {
  Json document;
  try {
    document = Json::parse(bytes);
  } catch (const std::exception& error) {
    reason = std::string("is not valid JSON (") + error.what() + ")";
    return false;
  }
  // The object test has to come first, because value() throws on other JSON types. A missing key
  // yields null, which equals neither the format name nor the version.
  if (!document.is_object() || document.value("format", Json()) != std::string(kFormat)) {
    reason = "is not a leaderboard file";
    return false;
  }
  if (document.value("version", Json()) != kVersion) {
    reason = "is of a version this game does not read";
    return false;
  }
  const auto boards = document.find("boards");
  if (boards == document.end() || !boards->is_object()) {
    reason = "has no boards";
    return false;
  }
  // Boards are gathered aside and moved into boards_ only after all of them passed, so one bad
  // board leaves nothing half loaded.
  std::map<std::string, Board, std::less<>> read;
  for (const auto& [name, value] : boards->items()) {
    // Set ahead for the early returns in this pass; the caller reads it only when Parse returns
    // false.
    reason = "has a damaged board \"" + name + "\"";
    if (!value.is_object()) return false;
    const auto uploads = value.find("uploads");
    const auto entries = value.find("entries");
    if (uploads == value.end() || !uploads->is_number_unsigned() || entries == value.end() ||
        !entries->is_array() || entries->size() > kMaxEntries) {
      return false;
    }
    Board board;
    board.uploads = uploads->get<std::uint64_t>();
    for (const Json& item : *entries) {
      Entry entry;
      // No entry may be numbered above the counter, or a later upload could receive a number
      // already in use and upset the tie order and the latest mark.
      if (!ReadEntry(item, entry) || entry.upload > board.uploads) return false;
      board.entries.push_back(std::move(entry));
    }
    // Ours are written in rank order; a file put in order by hand still reads the same.
    std::stable_sort(board.entries.begin(), board.entries.end(), RanksHigher);
    read.emplace(name, std::move(board));
  }
  boards_ = std::move(read);
  return true;
}

void LocalLeaderboard::Reject(const std::string& reason) {
  boards_.clear();
  // Runs only from EnsureLoaded after its null test, so file_ can be dereferenced here.
  keepDamagedFile_ = !engine::SetAsideDamaged(*file_, log_, "Leaderboard", reason, "empty boards");
}

bool LocalLeaderboard::Save() {
  if (keepDamagedFile_) return false;  // said so when the file was read
  std::string reason;
  engine::PreferencesFile::Outcome outcome{false, {}};
  if (!file_) {
    reason = "there is no user data folder to keep it in";
  } else {
    Json boards = Json::object();
    for (const auto& [name, board] : boards_) {
      Json entries = Json::array();
      for (const Entry& entry : board.entries) {
        entries.push_back({{"score", entry.score}, {"date", entry.date}, {"upload", entry.upload}});
      }
      boards[name] = {{"uploads", board.uploads}, {"entries", std::move(entries)}};
    }
    const Json document = {
        {"format", std::string(kFormat)}, {"version", kVersion}, {"boards", boards}};
    // The replace handler swaps invalid UTF-8 in a board name or date for a substitute character;
    // the default handler would throw.
    outcome = file_->Replace(document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    reason = outcome.detail;
  }
  if (outcome.ok) {
    // failing_ makes the log speak only on a change: one error at the first failed save, one info
    // line at the first success after it.
    if (failing_) log_.Info("Leaderboard: saving {} again", file_->Name());
    failing_ = false;
    return true;
  }
  if (!failing_) {
    log_.Error("Leaderboard: could not save {}: {}; the results are kept for this run only",
               file_ ? file_->Name() : std::string(kFileName), reason);
  }
  failing_ = true;
  return false;
}

}  // namespace dribo::hosts
