// The layers of src/ hold: every include line follows the layer table, private headers stay in
// their unit, and the engine's units form no cycle. A small tree in a scratch folder shows that
// the check catches each kind of fault.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "include_check.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error; the first test below catches
// that through its check for an empty table.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// No violations give "", so a test can compare the whole report at once and a failure prints every
// entry.
std::string Describe(const std::vector<layers::Violation>& violations) {
  std::string text;
  for (const auto& v : violations) {
    text += v.file + ":" + std::to_string(v.line) + ": #include \"" + v.include +
            "\": " + v.reason + "\n";
  }
  return text;
}

TEST(Layers, TheTableReadsCleanlyAndTheEngineIsAOneWayStack) {
  const layers::LayerTable table = layers::ParseLayerTable(ReadFile(DRIBO_LAYER_TABLE));
  // An empty table has no errors and no cycle, so without this stop the remaining checks would
  // pass on nothing.
  ASSERT_FALSE(table.sitsOn.empty());
  for (const std::string& error : table.errors) ADD_FAILURE() << DRIBO_LAYER_TABLE << ": " << error;
  EXPECT_EQ(layers::FindCycle(table, "engine/"), "");
}

TEST(Layers, EveryIncludeOfTheSourcesFollowsTheTable) {
  const layers::LayerTable table = layers::ParseLayerTable(ReadFile(DRIBO_LAYER_TABLE));
  const auto violations = layers::CheckIncludes(DRIBO_SOURCE_DIR, table);
  EXPECT_TRUE(violations.empty()) << Describe(violations);
}

class LayerCheckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six trailing X characters in place, so it needs a writable string,
    // which afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "dribo-layers-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Missing parent folders are created first. The temporary stream closes at the end of its
  // statement, so a following check reads the full text.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }

  std::vector<layers::Violation> Check(const std::string& tableText) {
    return layers::CheckIncludes(root_, layers::ParseLayerTable(tableText));
  }

  fs::path root_;
};

// "low" has no line of its own, so "side" sits on both low/base and low/mid.
constexpr const char* kSmallTable =
    "low/base:\n"
    "low/mid: low/base\n"
    "top: low/mid   # reaches low/base through low/mid\n"
    "side: low\n";

TEST_F(LayerCheckFixture, ReportsEachKindOfFaultAndNothingElse) {
  Write("low/base/a.h", "#pragma once\n");
  Write("low/base/detail/hidden.h", "#pragma once\n");
  // A unit may include its own private header, because includes within one unit are passed over
  // before the privacy test.
  Write("low/base/a.cpp", "#include \"low/base/a.h\"\n#include \"low/base/detail/hidden.h\"\n");
  // Neither of the last two includes counts: the pattern wants quotes, and beside.h does not exist
  // under the root.
  Write("low/mid/b.h", "#include \"low/base/a.h\"\n#include <vector>\n#include \"beside.h\"\n");
  Write("top/c.cpp", "#include \"low/base/a.h\"\n#include \"low/mid/b.h\"\n");
  Write("side/d.cpp", "#include \"low/mid/b.h\"\n");
  EXPECT_EQ(Describe(Check(kSmallTable)), "");

  // An include upwards, one into another unit's private folder, and a folder with no line.
  Write("low/base/up.cpp", "// reaches up\n#include \"top/c.cpp\"\n");
  // The table lets "top" reach low/base, so only the privacy rule can report this include.
  Write("top/peek.cpp", "#include \"low/base/detail/hidden.h\"\n");
  Write("stray/e.cpp", "\n");
  EXPECT_EQ(Describe(Check(kSmallTable)),
            "low/base/up.cpp:2: #include \"top/c.cpp\": low/base may not include top\n"
            "stray/e.cpp:0: #include \"\": belongs to no unit of the layer table\n"
            "top/peek.cpp:1: #include \"low/base/detail/hidden.h\": private to low/base\n");
}

TEST(LayerTable, ReadsUnitsAndReportsBadLinesAndCycles) {
  struct Case {
    const char* text;
    const char* error;  // first error, "" for none
    const char* cycle;  // among units under "e/"
  };
  // In the first case "e" expands to e/a, e/b and e/c itself, and skipping itself leaves no cycle.
  // In the fourth, "e" under e/b expands to e/a as well, which closes one. The g/ units do form a
  // cycle, but lie outside the prefix searched.
  const Case cases[] = {
      {"e/a:\ne/b: e/a\ne/c: e\n", "", ""},
      {"e/a: e/b\ne/b: e/a\n", "", "e/a -> e/b -> e/a"},
      {"e/a: e/b\ne/b: e/c\ne/c: e/a\n", "", "e/a -> e/b -> e/c -> e/a"},
      {"e/a: e/b\ne/b: e\n", "", "e/a -> e/b -> e/a"},
      {"g/a: g/b\ng/b: g/a\n", "", ""},
      {"e/a: nowhere\n", "e/a: unknown unit nowhere", ""},
      {"e/a:\ne/a:\n", "line 2: e/a listed twice", ""},
      {"just words\n", "line 1: expected '<unit>: <units>'", ""},
  };
  for (const Case& c : cases) {
    const layers::LayerTable table = layers::ParseLayerTable(c.text);
    EXPECT_EQ(table.errors.empty() ? "" : table.errors.front(), c.error) << c.text;
    EXPECT_EQ(layers::FindCycle(table, "e/"), c.cycle) << c.text;
  }
}

TEST(LayerTable, UnitsOfPathsAndWhatTheyReach) {
  const layers::LayerTable table = layers::ParseLayerTable(kSmallTable);
  EXPECT_EQ(layers::UnitOf(table, "low/base/detail/x.h"), "low/base");
  EXPECT_EQ(layers::UnitOf(table, "low/basement/x.h"), "");
  EXPECT_EQ(layers::UnitOf(table, "top/x.cpp"), "top");
  // The result comes back sorted and includes the starting unit, so the expected lists are in
  // alphabetical order.
  EXPECT_EQ(layers::Reachable(table, "top"),
            (std::vector<std::string>{"low/base", "low/mid", "top"}));
  EXPECT_EQ(layers::Reachable(table, "side"),
            (std::vector<std::string>{"low/base", "low/mid", "side"}));
}

}  // namespace
