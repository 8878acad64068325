// The device's leaderboard file: ten best results a board, best first, ties to the earlier one,
// boards kept apart, kept across runs; a damaged or foreign file set aside with one line and
// nothing else lost; a folder that takes no file costs one line and keeps the results for the run.
#include "hosts/common/local_leaderboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform_support.h"
#include "engine/platform/preferences_file.h"

namespace dribo::hosts {
namespace {

namespace fs = std::filesystem;
using platform_test::NamesStartingWith;
using platform_test::ReadFile;
using platform_test::TempFolder;
using platform_test::WriteFile;

// One call to LocalLeaderboard::Upload. Most cases pass a plain label such as "a" as the date, so
// the expected ranks follow from score and upload order alone.
struct Upload {
  std::string board;
  std::int32_t score;
  std::string date;
};

/// What one board holds afterwards: scores best first, their dates, and which one is marked newest.
struct Expected {
  std::string board;
  std::vector<std::int32_t> scores;
  std::vector<std::string> dates;  // empty: not checked
  int newest = -1;                 // row of the newest result; -1 when it did not make the board
};

struct Case {
  const char* name;
  // A nullptr and "" are different cases: nullptr writes no file and expects silence, while ""
  // writes an empty file, which counts as damaged and is set aside.
  const char* before;  // the file before the run; nullptr for none
  std::vector<Upload> uploads;
  std::vector<Expected> boards;
  bool setAside = false;  // the file was damaged or foreign: one error line, kept aside
};

// gtest finds this overload by argument lookup and prints the case's name in a failure instead of
// the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

/// Ten results 10, 20, ... 100 on the default board, a day apart.
std::vector<Upload> TenOnTheDefaultBoard() {
  std::vector<Upload> ten;
  // Adding 10 keeps the day at two digits: i = 1 gives 10 points on 2026-12-11, i = 10 gives 100
  // points on 2026-12-20. The lowest score is thus uploaded first.
  for (int i = 1; i <= 10; ++i) ten.push_back({"", 10 * i, "2026-12-" + std::to_string(i + 10)});
  return ten;
}

// `first` is taken by value, so the extra uploads go onto a copy and the ten results can be built
// afresh for each case.
std::vector<Upload> Then(std::vector<Upload> first, const std::vector<Upload>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

constexpr const char* kValidFile = R"({"format": "dribo-leaderboard", "version": 1,
  "boards": {"": {"uploads": 2, "entries": [
    {"score": 80, "date": "2026-01-02 10:00", "upload": 2},
    {"score": 40, "date": "2026-01-01 10:00", "upload": 1}]}}})";

// In the tie case 50, 70, 50 are uploaded; the board reads 70, 50, 50 and the newest mark is on
// row 2, because the later 50 ranks below the earlier one. On a full board whose tenth score is
// 10, another 10 loses the tie as well, so nothing is marked and `newest` is -1.
const Case kCases[] = {
    {"FewerThanTen",
     nullptr,
     {{"", 30, "a"}, {"", 50, "b"}, {"", 40, "c"}},
     {{"", {50, 40, 30}, {"b", "c", "a"}, 1}}},
    {"ATieRanksTheEarlierHigher",
     nullptr,
     {{"", 50, "first"}, {"", 70, "x"}, {"", 50, "second"}},
     {{"", {70, 50, 50}, {"x", "first", "second"}, 2}}},
    {"AnEleventhScorePushesTheLowestOut",
     nullptr,
     Then(TenOnTheDefaultBoard(), {{"", 55, "new"}}),
     {{"", {100, 90, 80, 70, 60, 55, 50, 40, 30, 20}, {}, 5}}},
    {"AnEleventhBelowTheTenthIsNotKept",
     nullptr,
     Then(TenOnTheDefaultBoard(), {{"", 5, "new"}}),
     {{"", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {}, -1}}},
    {"AnEleventhThatTiesTheTenthIsNotKept",
     nullptr,
     Then(TenOnTheDefaultBoard(), {{"", 10, "new"}}),
     {{"", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {}, -1}}},
    {"TwoBoardsAreKeptApart",
     nullptr,
     {{"", 10, "a"}, {"weekly", 99, "b"}, {"", 20, "c"}},
     {{"", {20, 10}, {"c", "a"}, 0}, {"weekly", {99}, {"b"}, 0}, {"monthly", {}, {}, -1}}},
    {"AnEarlierFileIsReadAndAddedTo",
     kValidFile,
     {{"", 60, "2026-01-03 10:00"}},
     {{"", {80, 60, 40}, {"2026-01-02 10:00", "2026-01-03 10:00", "2026-01-01 10:00"}, 1}}},
    {"ADamagedFileIsSetAside",
     "{\"format\": \"dribo-leader",
     {{"", 42, "d"}},
     {{"", {42}, {"d"}, 0}},
     true},
    {"AForeignFileIsSetAside",
     R"({"theme": "dark", "boards": {}})",
     {{"", 42, "d"}},
     {{"", {42}, {"d"}, 0}},
     true},
    {"AFileWithAScoreOfTheWrongTypeIsSetAside",
     R"({"format": "dribo-leaderboard", "version": 1, "boards": {"": {"uploads": 1,
        "entries": [{"score": "high", "date": "x", "upload": 1}]}}})",
     {{"", 42, "d"}},
     {{"", {42}, {"d"}, 0}},
     true},
    {"AnEmptyFileIsSetAside", "", {{"", 42, "d"}}, {{"", {42}, {"d"}, 0}}, true},
};

// The parameterised test and the plain TEST_F tests below share this fixture. GetParam() may be
// called only in the TEST_P body, as the others run without a parameter.
class LocalLeaderboardRules : public ::testing::TestWithParam<Case> {
 protected:
  LocalLeaderboardRules() {
    log.SetCapture(true);
    log.SetEcho(false);
  }

  fs::path File() const { return folder.Path() / LocalLeaderboard::kFileName; }
  // Each call makes a new leaderboard on the same path, so a second one knows only what the first
  // has put on disk. The log is shared by both.
  std::unique_ptr<LocalLeaderboard> Open() {
    return std::make_unique<LocalLeaderboard>(log, engine::MakeDiskPreferencesFile(File()));
  }
  int Errors() const {
    int n = 0;
    for (const engine::LogEntry& entry : log.Entries())
      n += entry.level == engine::LogLevel::kError;
    return n;
  }

  // Turns the rows into parallel lists and compares them whole, so a missing, extra or misplaced
  // row fails. A board without uploads, such as "monthly", must give no rows and no newest mark.
  static void Check(LocalLeaderboard& boards, const Expected& expected) {
    SCOPED_TRACE("board \"" + expected.board + "\"");
    std::vector<std::int32_t> scores;
    std::vector<std::string> dates;
    int newest = -1;
    const std::vector<RankRow> rows = boards.Rows(expected.board);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      scores.push_back(rows[i].score);
      dates.push_back(rows[i].date);
      if (rows[i].newest) {
        // `newest` is still -1 at the first marked row; a second marked row finds it set and fails
        // here.
        EXPECT_EQ(newest, -1) << "one newest result a board";
        newest = static_cast<int>(i);
      }
    }
    EXPECT_EQ(scores, expected.scores);
    if (!expected.dates.empty()) {
      EXPECT_EQ(dates, expected.dates);
    }
    EXPECT_EQ(newest, expected.newest);
  }

  engine::Log log;
  TempFolder folder;
};

TEST_P(LocalLeaderboardRules, KeepTheTenBestOfEachBoardAcrossRuns) {
  const Case& c = GetParam();
  // The file has to be in place before Open(), since the leaderboard is meant to find it as an
  // earlier run left it.
  if (c.before != nullptr) WriteFile(File(), c.before);
  // The preferences beside it are not the leaderboard's to touch, whatever its file holds.
  const std::string prefs = R"({"DriboScoreBest": 120})";
  WriteFile(folder.Path() / "prefs.json", prefs);

  auto boards = Open();
  for (const Upload& upload : c.uploads) {
    // True is expected even for a result that misses the board, such as the 5 uploaded after ten
    // better ones: the return value does not tell whether the score ranked.
    EXPECT_TRUE(boards->Upload(upload.board, upload.score, upload.date));
  }
  for (const Expected& expected : c.boards) Check(*boards, expected);

  EXPECT_EQ(Errors(), c.setAside ? 1 : 0);
  const std::vector<std::string> aside = NamesStartingWith(folder.Path(), "leaderboard.json.bad-");
  // Fatal on a mismatch, because aside[0] is read next.
  ASSERT_EQ(aside.size(), c.setAside ? 1u : 0u);
  if (c.setAside) {
    EXPECT_EQ(ReadFile(folder.Path() / aside[0]), c.before) << "kept as it was";
  }
  EXPECT_EQ(ReadFile(folder.Path() / "prefs.json"), prefs);

  // The next run reads back what this one wrote, without a word.
  log.ClearEntries();
  // `boards` is still alive here, so the results must have reached the disk during Upload, not in
  // a destructor.
  auto again = Open();
  for (const Expected& expected : c.boards) Check(*again, expected);
  EXPECT_EQ(log.Entries().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalLeaderboardRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // gtest accepts only letters, digits and underscores here and needs
                           // each name to be unique, which binds the `name` of every new case.
                           return std::string(info.param.name);
                         });

TEST_F(LocalLeaderboardRules, AFolderThatTakesNoFileCostsOneLineAndKeepsTheResultsForTheRun) {
  WriteFile(folder.Path() / "plain-file", "not a folder");
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  // Without the owner's write permission no file can be created in the folder, though it can still
  // be listed and entered.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  struct Where {
    const char* name;
    fs::path file;
    bool needsPermissions;  // root writes into read-only folders anyway
  };
  const Where places[] = {
      {"read-only folder", locked / "leaderboard.json", true},
      {"folder is a file", folder.Path() / "plain-file" / "leaderboard.json", false},
  };
  for (const Where& where : places) {
    SCOPED_TRACE(where.name);
    if (where.needsPermissions && geteuid() == 0) continue;
    // Drops the previous place's lines, so that the count below is for this place alone.
    log.ClearEntries();
    LocalLeaderboard boards(log, engine::MakeDiskPreferencesFile(where.file));
    // False says the result was not stored; the Check below shows that it still ranks in memory.
    EXPECT_FALSE(boards.Upload("", 30, "a"));
    EXPECT_FALSE(boards.Upload("", 50, "b"));
    Check(boards, {"", {50, 30}, {"b", "a"}, 0});
    ASSERT_EQ(Errors(), 1) << "one line, not one an upload";
    EXPECT_NE(log.Entries().back().text.find(where.file.string()), std::string::npos)
        << log.Entries().back().text;
  }
}

// A null file is accepted and means memory only: each upload returns false, the ranking works as
// usual, and the two uploads together cost one error line.
TEST_F(LocalLeaderboardRules, WithoutAFileTheResultsLastForTheRun) {
  LocalLeaderboard boards(log, nullptr);
  EXPECT_FALSE(boards.Upload("", 30, "a"));
  EXPECT_FALSE(boards.Upload("", 40, "b"));
  Check(boards, {"", {40, 30}, {"b", "a"}, 0});
  EXPECT_EQ(Errors(), 1);
}

}  // namespace
}  // namespace dribo::hosts
