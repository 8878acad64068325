// The preferences store against files and saves at their limits: values nested too deep are
// damage, every save writes compact text the next start accepts (dropping foreign values before
// known ones), numbers are read as the kind asked for where they fit, and a save that keeps
// failing says so once.
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform_support.h"
#include "engine/platform/preferences.h"

namespace platform_test {
namespace {

using engine::LogLevel;
using engine::Preferences;

// Each test gets its own folder and puts one or more stores on the same file in it. The stores
// share the engine `eng`, so the log counts in the tests cover every store made since the entries
// were last cleared.
class PreferencesBoundsTest : public PlatformTest {
 protected:
  fs::path File() const { return folder.Path() / "prefs.json"; }

  // A second call acts as the next start of the game: the new store knows only what an earlier one
  // saved to the file.
  std::unique_ptr<Preferences> Fresh() {
    auto store = std::make_unique<Preferences>(eng);
    store->SetPath(File());
    return store;
  }

  std::vector<std::string> BadFiles() const {
    // Matches by prefix, because the names need something after ".bad" once more than one file is
    // kept.
    return NamesStartingWith(folder.Path(), "prefs.json.bad");
  }

  TempFolder folder;
};

// For example, Nested('[', ']', 2, "7") gives "[[7]]".
std::string Nested(char open, char close, int depth, const std::string& inner) {
  return std::string(depth, open) + inner + std::string(depth, close);
}

// Objects need a key at every level, which Nested cannot write: a depth of 2 gives {"k":{"k":1}}.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"k\":";
  return text + "1" + std::string(depth, '}');
}

// --- nesting -------------------------------------------------------------------------------------

TEST_F(PreferencesBoundsTest, ValuesNestedTooDeepAreDamageAndTheNextSavesWork) {
  struct Case {
    const char* name;
    std::string value;
  };
  // The document's own object counts as a level. 64 arrays inside it make 65, one more than the 64
  // allowed; the test after this one uses 63 arrays and lands exactly on the limit.
  const Case cases[] = {
      {"arrays", Nested('[', ']', 50'000, "")},
      {"objects", NestedObjects(50'000)},
      {"just past the limit", Nested('[', ']', 64, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts below are for one case, so the lines of the case before have to go.
    eng.GetLog().ClearEntries();
    const std::string bytes = "{\"DriboScoreBest\": 40, \"deep\": " + c.value + "}";
    WriteFile(File(), bytes);
    auto store = Fresh();

    // The score stands in front of the deep value and is well formed, yet it is not rescued:
    // damage anywhere gives an empty store.
    EXPECT_FALSE(store->HasKey("DriboScoreBest"));
    const auto errors = LogTexts(LogLevel::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("levels deep"), std::string::npos) << errors[0];
    ASSERT_EQ(BadFiles().size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print both texts, which run to
    // hundreds of thousands of characters.
    EXPECT_TRUE(ReadFile(folder.Path() / BadFiles()[0]) == bytes);

    store->SetInt("DriboScoreBest", 41);  // the first best score and the sound switch after it
    ASSERT_TRUE(store->Save());
    store->SetFloat("SoundVol", 0.0f);
    ASSERT_TRUE(store->Save());
    auto again = Fresh();
    EXPECT_EQ(again->GetInt("DriboScoreBest"), 41);
    EXPECT_EQ(again->GetFloat("SoundVol", 1.0f), 0.0f);
    // Still the one line from the first load: neither the two saves nor the second load found
    // anything wrong.
    EXPECT_EQ(LogTexts(LogLevel::kError).size(), 1u);
    // The next case expects exactly one kept file, so this one's is removed. BadFiles() is
    // evaluated once, before the loop starts deleting.
    for (const std::string& bad : BadFiles()) fs::remove(folder.Path() / bad);
  }
}

TEST_F(PreferencesBoundsTest, ValuesNestedUpToTheLimitAreKeptAndWrittenBackCompact) {
  // 63 arrays plus the enclosing object make 64 levels, the deepest that is accepted.
  const std::string deep = Nested('[', ']', 63, "7");
  WriteFile(File(), "{\n  \"DriboScoreBest\": 40,\n  \"deep\": " + deep + "\n}\n");
  auto store = Fresh();
  EXPECT_EQ(store->GetInt("DriboScoreBest"), 40);

  store->SetInt("DriboScoreBest", 41);
  ASSERT_TRUE(store->Save());

  // Capitals sort before small letters, so "DriboScoreBest" comes before "deep". The spaces and
  // inner line breaks of the original are gone; one line break ends the file.
  EXPECT_EQ(ReadFile(File()), "{\"DriboScoreBest\":41,\"deep\":" + deep + "}\n");
  EXPECT_TRUE(LogTexts(LogLevel::kError).empty());
}

// --- size ----------------------------------------------------------------------------------------

TEST_F(PreferencesBoundsTest, ASaveNeverWritesAFileTheNextStartRefuses) {
  // Foreign numbers that grow when written back ("1e5" becomes 100000.0), in two lists under
  // one mebibyte in all, of which only the smaller fits afterwards.
  auto list = [](std::size_t count) {
    std::string text = "[";
    // Each item costs 4 bytes with its comma when read, but 9 when written back as 100000.0.
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "1e5" : ",1e5";
    return text + "]";
  };
  // The big list takes 800,001 bytes here and would take 1,800,001 after a save, while the small
  // one grows to just 91. Dropping the big one is therefore enough to get under the limit.
  const std::string bytes = "{\"DriboScoreBest\": 40, \"SoundVol\": 0, \"big\": [" + list(200'000) +
                            ", \"x\"], \"small\": [" + list(10) + ", \"x\"]}";
  // Were the input itself over the limit, the load would refuse it and the save would never face
  // the growth.
  ASSERT_LT(bytes.size(), Preferences::kMaxFileBytes);
  WriteFile(File(), bytes);
  auto store = Fresh();
  EXPECT_EQ(store->GetInt("DriboScoreBest"), 40);
  eng.GetLog().ClearEntries();  // the load's warning about the lists

  store->SetInt("DriboScoreBest", 41);
  ASSERT_TRUE(store->Save());

  EXPECT_LE(fs::file_size(File()), Preferences::kMaxFileBytes);
  const auto warnings = LogTexts(LogLevel::kWarning);
  // The dropped value is named in a single warning, and the save still counts as a success.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("big"), std::string::npos) << warnings[0];
  auto again = Fresh();
  EXPECT_EQ(again->GetInt("DriboScoreBest"), 41);
  EXPECT_EQ(again->GetFloat("SoundVol", 1.0f), 0.0f);
  const auto document = nlohmann::json::parse(ReadFile(File()));
  EXPECT_FALSE(document.contains("big"));
  // The list of ten numbers and the text beside it.
  EXPECT_EQ(document.at("small").size(), 2u);
  EXPECT_TRUE(LogTexts(LogLevel::kError).empty());
  EXPECT_TRUE(BadFiles().empty());
}

TEST_F(PreferencesBoundsTest, KnownValuesTooLargeForTheFileAreNotSavedAndTheOldFileStays) {
  auto store = Fresh();
  store->SetInt("DriboScoreBest", 5);
  ASSERT_TRUE(store->Save());
  const std::string saved = ReadFile(File());

  // The key alone fills the limit, so its quotes, its value and the braces are certain to go over.
  // This is one of the store's own values, which a save does not drop to make room: it fails as a
  // whole.
  const std::string longKey(Preferences::kMaxFileBytes, 'k');
  store->SetInt(longKey, 1);
  EXPECT_FALSE(store->Save());

  EXPECT_EQ(ReadFile(File()), saved);
  EXPECT_EQ(store->GetInt(longKey), 1);  // still there for this run
  const auto errors = LogTexts(LogLevel::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("too large"), std::string::npos) << errors[0];
}

// --- numbers of either kind ----------------------------------------------------------------------

struct NumberCase {
  // Also becomes the test's name, after the characters gtest does not accept are replaced.
  const char* name;
  // One JSON member, spliced into the file's object behind "other".
  const char* file;
  const char* key;
  bool asInt;         // read with GetInt (else GetFloat)
  double expected;    // what the read gives, with the default -1
  std::size_t lines;  // warning lines the load and two reads make in all
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
  return out << c.name;
}

// Takes the folder and the store helpers from the fixture and the case from gtest.
class NumberKindTest : public PreferencesBoundsTest,
                       public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberKindTest, ReadsAsTheKindAskedForWhereItFitsAndNeverCostsTheOthers) {
  const NumberCase& c = GetParam();
  // The neighbour "other" shows that a number that does not fit costs its own key and nothing
  // else.
  WriteFile(File(), std::string("{\"other\": 3, ") + c.file + "}");
  auto store = Fresh();

  // Reads twice because the warning count covers both: a second read of the same key must not add
  // a line.
  for (int read = 0; read < 2; ++read) {
    if (c.asInt) {
      EXPECT_EQ(store->GetInt(c.key, -1), static_cast<int>(c.expected));
    } else {
      EXPECT_EQ(store->GetFloat(c.key, -1.0f), static_cast<float>(c.expected));
    }
  }

  EXPECT_EQ(store->GetInt("other"), 3);
  const auto warnings = LogTexts(LogLevel::kWarning);
  EXPECT_EQ(warnings.size(), c.lines);
  for (const std::string& line : warnings) {
    EXPECT_NE(line.find(c.key), std::string::npos) << line;
  }
  EXPECT_TRUE(LogTexts(LogLevel::kError).empty());
  EXPECT_TRUE(BadFiles().empty());
}

// A whole number may be written as a float, so -2e3 reads as -2000, while 12.5 gives the default.
// 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds; 3e9 is past the
// int maximum of 2147483647; 1e300 fits a double but not a float. Too small is not an error:
// 1e-999 becomes 0 without a warning.
const NumberCase kNumberCases[] = {
    {"integer zero as a volume", "\"SoundVol\": 0", "SoundVol", false, 0.0, 0},
    {"integer as a float", "\"SoundVol\": 1", "SoundVol", false, 1.0, 0},
    {"whole float as an integer", "\"DriboScoreBest\": 12.0", "DriboScoreBest", true, 12.0, 0},
    {"negative whole float", "\"DriboScoreBest\": -2e3", "DriboScoreBest", true, -2000.0, 0},
    {"fraction as an integer", "\"DriboScoreBest\": 12.5", "DriboScoreBest", true, -1.0, 1},
    {"past 64 bits", "\"DriboScoreBest\": 18446744073709551616", "DriboScoreBest", true, -1.0, 1},
    {"past 32 bits", "\"DriboScoreBest\": 3e9", "DriboScoreBest", true, -1.0, 1},
    {"past a double", "\"DriboScoreBest\": 1e999", "DriboScoreBest", true, -1.0, 1},
    {"past a double, negative", "\"SoundVol\": -1e999", "SoundVol", false, -1.0, 1},
    {"past a float", "\"SoundVol\": 1e300", "SoundVol", false, -1.0, 1},
    {"below a double", "\"SoundVol\": 1e-999", "SoundVol", false, 0.0, 0},
};

INSTANTIATE_TEST_SUITE_P(Numbers, NumberKindTest, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) {
                           // gtest takes only letters, digits and underscores in these names, and
                           // they must differ: "past a double, negative" becomes
                           // "past_a_double__negative".
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST_F(PreferencesBoundsTest, ANumberPastADoubleKeepsTheRestOfItsFileAndItsNeighbours) {
  // 1e999 appears both as a value of its own and inside a foreign list; neither may make the whole
  // file count as damaged.
  WriteFile(File(), R"({"list": [1, 1e999, "x"], "SoundVol": 0, "DriboScoreBest": 1e999,
                        "MusicVol": 0.5})");
  auto store = Fresh();

  EXPECT_EQ(store->GetFloat("SoundVol", 1.0f), 0.0f);
  EXPECT_EQ(store->GetFloat("MusicVol", 1.0f), 0.5f);
  // The number fits no int, so the read gives the default, 0.
  EXPECT_EQ(store->GetInt("DriboScoreBest"), 0);
  store->SetInt("DriboScoreBest", 8);
  ASSERT_TRUE(store->Save());
  auto again = Fresh();
  EXPECT_EQ(again->GetInt("DriboScoreBest"), 8);
  EXPECT_EQ(again->GetFloat("MusicVol", 1.0f), 0.5f);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())).at("list").size(), 3u);
  EXPECT_TRUE(LogTexts(LogLevel::kError).empty());
}

// --- saves that keep failing ---------------------------------------------------------------------

/// A medium whose writes fail with whatever `failure` says (nothing: they work).
class FailingFile final : public engine::PreferencesFile {
 public:
  // Keeps a pointer, not a copy, so a test can change the outcome after the store has taken the
  // medium over. The string must outlive the store.
  explicit FailingFile(const std::string* failure) : failure_(failure) {}
  std::string Name() const override { return "memory:failing"; }
  // No file yet, so the load adds no error line to those the tests count.
  ReadResult Read(std::size_t) override { return {ReadStatus::kMissing, {}, {}}; }
  Outcome Replace(std::string_view) override {
    return failure_->empty() ? Outcome{true, {}} : Outcome{false, *failure_};
  }
  Outcome SetAside() override { return {true, "memory:failing.bad"}; }

 private:
  const std::string* failure_;
};

TEST_F(PreferencesBoundsTest, ASaveThatKeepsFailingSaysSoOnceAndAgainWhenItChanges) {
  // Declared before the store so that it is destroyed after it.
  std::string failure = "no space left on the device";
  Preferences store(eng);
  store.SetFile(std::make_unique<FailingFile>(&failure));
  // Sets a different value before each save, so there is something new to write every time.
  const auto saveTimes = [&](int times) {
    for (int i = 0; i < times; ++i) {
      store.SetInt("DriboScoreBest", i);
      EXPECT_FALSE(store.Save());
    }
  };

  saveTimes(10);
  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 1u);
  // A new reason is news and earns a second line; repeats of it do not.
  failure = "the folder is read-only";
  saveTimes(3);
  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 2u);
  failure.clear();
  EXPECT_TRUE(store.Save());
  // The second success stays quiet: the "saved again" line belongs to the change from failing to
  // working.
  EXPECT_TRUE(store.Save());
  const auto infos = LogTexts(LogLevel::kInfo);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("saved again"), std::string::npos) << infos[0];
  // The same words as before the recovery, yet reported again, because a save that worked starts
  // the count afresh.
  failure = "the folder is read-only";
  saveTimes(2);
  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 3u);
}

TEST_F(PreferencesBoundsTest, ASaveIntoAPlaceThatCannotTakeFilesSaysSoOnce) {
  // A plain file where a folder is needed stops every user, root included, so no permission check
  // is needed here.
  WriteFile(folder.Path() / "plain-file", "not a folder");
  Preferences store(eng);
  store.SetPath(folder.Path() / "plain-file" / "prefs.json");

  for (int i = 0; i < 10; ++i) {
    store.SetInt("DriboScoreBest", i);
    EXPECT_FALSE(store.Save());
  }

  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 1u);
  // The last of the ten values: failed saves do not cost the store what was set.
  EXPECT_EQ(store.GetInt("DriboScoreBest"), 9);
}

}  // namespace
}  // namespace platform_test
