// The preferences store on disk: values survive a fresh store on the same file with their types,
// damaged files give an empty store with one error line and are kept beside the new one, values
// of other JSON types are skipped but kept, a save that cannot write says so and keeps the values.
#include "engine/platform/preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/memory_preferences_file.h"
#include "engine/platform/platform_support.h"

namespace platform_test {
namespace {

using engine::LogLevel;
using engine::Preferences;

// Stores made here share the engine `eng` and its log but nothing else, so what passes from one
// store to the next has to go through the file.
class PreferencesTest : public PlatformTest {
 protected:
  fs::path File() const { return folder.Path() / "prefs.json"; }

  /// A store of its own on `path`, as a restarted game would make it.
  std::unique_ptr<Preferences> Fresh(const fs::path& path) {
    auto store = std::make_unique<Preferences>(eng);
    store->SetPath(path);
    return store;
  }
  std::unique_ptr<Preferences> Fresh() { return Fresh(File()); }

  std::vector<std::string> BadFiles() const {
    // A prefix match, since a second damaged file is kept beside the first under a different name.
    return NamesStartingWith(folder.Path(), "prefs.json.bad");
  }

  TempFolder folder;
};

// --- round trip ----------------------------------------------------------------------------------

TEST_F(PreferencesTest, ValuesSurviveAFreshStoreWithTheirTypes) {
  {
    // The inner scope ends this store before the next one opens the file, so no value can come
    // from memory.
    auto store = Fresh();
    store->SetInt("DriboScoreBest", 120);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("SoundVol", 0.1f);
    store->SetFloat("whole", 1.0f);  // a float that looks like an integer stays a float
    // The smallest float above zero, and on the next line the largest negative one: both ends have
    // to come back bit for bit, so the tests compare exactly.
    store->SetFloat("tiny", FLT_TRUE_MIN);
    store->SetFloat("big", -FLT_MAX);
    ASSERT_TRUE(store->Save());
  }
  auto again = Fresh();

  EXPECT_EQ(again->GetInt("DriboScoreBest", -1), 120);
  EXPECT_EQ(again->GetInt("min", 0), INT_MIN);
  EXPECT_EQ(again->GetInt("max", 0), INT_MAX);
  EXPECT_EQ(again->GetFloat("SoundVol", -1.0f), 0.1f);
  EXPECT_EQ(again->GetFloat("whole", -1.0f), 1.0f);
  EXPECT_EQ(again->GetInt("whole", -7), 1);  // a whole float reads as the integer too
  EXPECT_EQ(again->GetFloat("tiny", -1.0f), FLT_TRUE_MIN);
  EXPECT_EQ(again->GetFloat("big", 0.0f), -FLT_MAX);
  EXPECT_EQ(LogCount(), 0u);
  const auto document = nlohmann::json::parse(ReadFile(File()));  // one plain JSON object
  EXPECT_EQ(document.at("DriboScoreBest"), 120);
  // Written as 1.0, not 1: the decimal point is what keeps the type in the file.
  EXPECT_TRUE(document.at("whole").is_number_float());
}

TEST_F(PreferencesTest, EverySaveWritesTheLibrarysOwnDumpOfTheValues) {
  // Values of other types from the file sit between the store's own in key order; a later save
  // that is shorter (a long text replaced by a number) leaves nothing of the earlier one behind.
  WriteFile(File(), R"({"b": "a long text that the next save no longer has", "d": [1, {"x": null}],
                        "f": true, "h": 12345678901234})");
  auto store = Fresh();
  // The same content built with the JSON library, which keeps object keys sorted; every set on the
  // store below is repeated here. The value of "h" is past the int range, so the store has to
  // carry it along as a foreign one.
  nlohmann::json expected = {{"b", "a long text that the next save no longer has"},
                             {"d", nlohmann::json::array({1, {{"x", nullptr}}})},
                             {"f", true},
                             {"h", 12345678901234}};
  struct Number {
    std::string key;
    // Chooses which of the two values below counts.
    bool integer;
    int whole;
    float real;
  };
  // The keys cover what a writer has to escape or repair: quotes, a backslash, control characters,
  // UTF-8 beyond ASCII and a byte that is not valid UTF-8. The values cover both ends of int and
  // float, negative zero and floats written with an exponent.
  const std::vector<Number> numbers = {
      {"a", true, 0, 0.0f},
      {"c", true, -1, 0.0f},
      {"DriboScoreBest", true, INT_MAX, 0.0f},
      {"e min", true, INT_MIN, 0.0f},
      {"g \"quoted\\\"", false, 0, 0.1f},
      {"tab\tand\nline", false, 0, -0.0f},
      {"\xc3\xbcml\xc3\xa4ut", false, 0, 1.0f},
      {"bad \xff byte", false, 0, 1e-5f},
      {"i", false, 0, FLT_TRUE_MIN},
      {"j", false, 0, -FLT_MAX},
      {"k", false, 0, 123456.7f},
      {"l", false, 0, 1e20f},
  };
  for (const Number& n : numbers) {
    if (n.integer) {
      store->SetInt(n.key, n.whole);
      expected[n.key] = n.whole;
    } else {
      store->SetFloat(n.key, n.real);
      // The file holds the float widened to double, so 0.1f appears as 0.10000000149011612.
      // Putting 0.1 here would give a different text.
      expected[n.key] = static_cast<double>(n.real);
    }
  }
  // Left out of `expected` on purpose: JSON has no NaN, so the key must not reach the file.
  store->SetFloat("never written", std::numeric_limits<float>::quiet_NaN());
  const auto dump = [](const nlohmann::json& document) {
    // An indent of -1 puts everything on one line and `false` leaves UTF-8 unescaped. The replace
    // handler turns the invalid byte into U+FFFD, where the default handler would throw.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  };
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(File()), dump(expected));

  // Both keys held foreign values from the file, a text and a boolean; setting them makes them the
  // store's own.
  store->SetInt("b", 2);
  expected["b"] = 2;
  store->SetFloat("f", 0.5f);
  // 0.5 is exact in float and double alike, so no cast is needed here.
  expected["f"] = 0.5;
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(File()), dump(expected));
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenBeforeASave) {
  auto store = Fresh();

  EXPECT_FALSE(store->HasKey("SoundVol"));
  EXPECT_EQ(store->GetFloat("SoundVol", 1.0f), 1.0f);
  EXPECT_EQ(store->GetInt("DriboScoreBest"), 0);
  store->SetInt("DriboScoreBest", 5);
  // Setting a value changes memory alone; the file appears with the first Save.
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(LogCount(), 0u);

  // A file in folders that are not there yet: the first save makes them.
  const fs::path deeper = folder.Path() / "not" / "yet" / "prefs.json";
  auto elsewhere = Fresh(deeper);
  elsewhere->SetInt("DriboScoreBest", 6);
  ASSERT_TRUE(elsewhere->Save());
  // Read through another store, which shows that the values are on disk and not just remembered.
  EXPECT_EQ(Fresh(deeper)->GetInt("DriboScoreBest"), 6);
  EXPECT_EQ(LogCount(), 0u);
}

TEST_F(PreferencesTest, AKeyOfTheOtherTypeReadsWhereItFitsAndASetReplacesIt) {
  auto store = Fresh();
  store->SetFloat("k", 2.5f);

  EXPECT_TRUE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt("k", 9), 9);  // no integer is 2.5
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k", 9), 3);
  // An integer reads as a float without loss, so the default is not used. The earlier 2.5 is gone.
  EXPECT_EQ(store->GetFloat("k", 0.5f), 3.0f);
}

TEST_F(PreferencesTest, TheDefaultFileIsPrefsJsonInTheAppsDataFolder) {
  // Has to come before the path is asked for, as the default path is built from this variable. It
  // is asserted because the store below really writes there.
  ASSERT_EQ(setenv("XDG_DATA_HOME", folder.Path().c_str(), 1), 0);
  const fs::path expected = folder.Path() / "Korva" / "Dribo" / "prefs.json";

  EXPECT_EQ(Preferences::DefaultPath(), expected);
  // Given neither a path nor a medium, so it falls back to the default file.
  Preferences store(eng);
  store.SetInt("DriboScoreBest", 42);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.FileName(), expected.string());
  EXPECT_EQ(nlohmann::json::parse(ReadFile(expected)).at("DriboScoreBest"), 42);
}

TEST_F(PreferencesTest, NonFiniteFloatLastsForThisRunOnly) {
  auto store = Fresh();
  store->SetFloat("n", NAN);
  store->SetFloat("kept", 0.5f);

  // The warning comes before any save, so the caller learns early that this value will not last.
  EXPECT_EQ(LogTexts(LogLevel::kWarning).size(), 1u);
  EXPECT_TRUE(std::isnan(store->GetFloat("n", 0.0f)));
  // The NaN is left out and does not make the save fail.
  ASSERT_TRUE(store->Save());
  auto again = Fresh();
  EXPECT_FALSE(again->HasKey("n"));
  EXPECT_EQ(again->GetFloat("kept"), 0.5f);
}

// --- damaged files -------------------------------------------------------------------------------

struct DamagedCase {
  const char* name;
  // A std::string, since one case contains a zero byte, at which a C string would end.
  std::string bytes;
  const char* reason;  // part of the error line
};

// Makes gtest print the short name instead of the bytes of the case, which run to a megabyte for
// the largest.
std::ostream& operator<<(std::ostream& out, const DamagedCase& c) {
  return out << c.name;
}

std::vector<DamagedCase> DamagedCases() {
  // Valid JSON in every respect but its length: the padding alone is as long as the limit, so the
  // size is the one reason to refuse it.
  std::string huge = "{\"a\": 1" + std::string(Preferences::kMaxFileBytes, ' ') + "}";
  // A million bytes, still within the size limit, so the depth check is what has to catch it.
  std::string deep = std::string(500'000, '[') + std::string(500'000, ']');
  // The binary case passes its length, 11, because the text starts with a zero byte and would
  // otherwise be empty.
  return {
      {"empty", "", "is empty"},
      {"blank", " \n\t ", "not valid JSON"},
      {"truncated", "{\"SoundVol\": 0.5, \"DriboSc", "not valid JSON"},
      {"truncated after a value", "{\"SoundVol\": 0.5,", "not valid JSON"},
      {"binary", std::string("\x00\xff\xfe garbage", 11), "not valid JSON"},
      {"broken text", "{\"a\xff\": 1}", "not valid JSON"},
      {"trailing garbage", "{\"a\": 1} {\"b\": 2}", "not valid JSON"},
      {"array", "[1, 2, 3]", "holds a JSON array, not an object"},
      {"string", "\"SoundVol\"", "holds a JSON string, not an object"},
      {"number", "42", "holds a JSON number, not an object"},
      {"null", "null", "holds a JSON null, not an object"},
      {"deeply nested", deep, "nests values more than 64 levels deep"},
      {"huge", huge, "is too large"},
  };
}

class DamagedFileTest : public PreferencesTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

// The whole path for one damaged file: load it, find it kept under another name with its bytes
// unchanged, save over the free place and load again.
TEST_P(DamagedFileTest, EmptyStoreOneErrorLineFileKeptBesideNextSaveWorks) {
  const DamagedCase& c = GetParam();
  WriteFile(File(), c.bytes);
  auto store = Fresh();

  // These keys occur in the readable part of some cases, such as the truncated ones and the one
  // with trailing garbage; nothing of that part may be taken over.
  EXPECT_FALSE(store->HasKey("SoundVol"));
  EXPECT_FALSE(store->HasKey("a"));
  const auto errors = LogTexts(LogLevel::kError);
  ASSERT_EQ(errors.size(), 1u);
  // The single line has to name the file, the reason and where the damaged copy went, so that a
  // player can find it.
  EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  ASSERT_EQ(BadFiles().size(), 1u);
  EXPECT_NE(errors[0].find(BadFiles()[0]), std::string::npos) << errors[0];
  // EXPECT_TRUE around the comparison keeps a failure from printing up to a megabyte.
  EXPECT_TRUE(ReadFile(folder.Path() / BadFiles()[0]) == c.bytes);

  store->SetInt("DriboScoreBest", 7);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Fresh()->GetInt("DriboScoreBest"), 7);
  // The counts have not moved since the first load, so the file written by the save was accepted
  // as it stands.
  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 1u);
  EXPECT_EQ(BadFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Enough for the names above, which contain just letters and spaces;
                           // other punctuation would have to be replaced as well.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(PreferencesTest, SomethingThatIsNotAFileIsUnreadableAndMovedAside) {
  struct Case {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*make)(const fs::path&);
    const char* reason;
  };
  // Opening a pipe for reading normally waits until someone writes to it, so a store that opened
  // the path before checking its kind would hang here rather than fail.
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng.GetLog().ClearEntries();
    c.make(File());
    auto store = Fresh();

    EXPECT_FALSE(store->HasKey("a"));
    const auto errors = LogTexts(LogLevel::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    store->SetInt("a", 1);
    // Works only if the folder or pipe has left the path, since a file cannot be put in place of a
    // folder.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Fresh()->GetInt("a"), 1);
    // The next case creates its own thing at this path, and mkfifo fails when something is already
    // there.
    fs::remove(File());
    // remove_all rather than remove, because what was set aside can be a folder.
    for (const std::string& bad : BadFiles()) fs::remove_all(folder.Path() / bad);
  }
}

TEST_F(PreferencesTest, ASecondDamagedFileDoesNotOverwriteTheFirstOneKept) {
  WriteFile(File(), "first damage");
  // Asking for a key makes sure the file has been read; the temporary store ends with the
  // statement.
  Fresh()->HasKey("a");
  WriteFile(File(), "second damage");
  Fresh()->HasKey("a");

  const auto bad = BadFiles();
  ASSERT_EQ(bad.size(), 2u);
  std::vector<std::string> contents{ReadFile(folder.Path() / bad[0]),
                                    ReadFile(folder.Path() / bad[1])};
  // The names of the kept files need not sort in the order of the damage, so the contents are
  // compared as a set.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 2u);
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  // Declared before the store: the medium refers to this state, which must outlive it.
  MemoryFileState state;
  state.bytes = "{broken";
  state.failSetAside = true;
  Preferences store(eng);
  store.SetFile(MemoryFile(state));

  store.SetInt("DriboScoreBest", 3);
  // Replacing the file would destroy the only copy of the damaged bytes, so the save is refused
  // while they cannot be moved.
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());

  EXPECT_EQ(state.bytes, "{broken");
  // The medium would have accepted and counted a write, so zero means the store did not even try.
  EXPECT_EQ(state.replaces, 0);
  EXPECT_EQ(store.GetInt("DriboScoreBest"), 3);  // still there for this run
  const auto errors = LogTexts(LogLevel::kError);
  ASSERT_EQ(errors.size(), 2u);  // the load, then one line for the refused saves
  EXPECT_NE(errors[0].find("cannot be moved aside"), std::string::npos) << errors[0];
}

// --- values of other types -----------------------------------------------------------------------

TEST_F(PreferencesTest, ValuesOfOtherTypesAreSkippedWithOneWarningAndKeptInTheFile) {
  // Seven values do not fit the store: text, list, flag, none, nested, wide (past int) and vast
  // (past float). "low" is exactly INT_MIN and still fits.
  WriteFile(File(), R"({"good": 3, "low": -2147483648, "vol": 0.25, "text": "x", "list": [1],
                        "flag": true, "none": null, "nested": {"a": 1}, "wide": 3000000000,
                        "vast": 1e300})");
  auto store = Fresh();

  EXPECT_EQ(store->GetInt("good"), 3);
  EXPECT_EQ(store->GetInt("low"), INT_MIN);
  EXPECT_EQ(store->GetFloat("vol"), 0.25f);
  for (const char* key : {"text", "list", "flag", "none", "nested", "wide", "vast"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
  }
  const auto warnings = LogTexts(LogLevel::kWarning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("text (string)"), std::string::npos) << warnings[0];
  // One warning covers all seven: five are named and the other two counted.
  EXPECT_NE(warnings[0].find("and 2 more"), std::string::npos) << warnings[0];
  EXPECT_TRUE(LogTexts(LogLevel::kError).empty());
  EXPECT_TRUE(BadFiles().empty());

  store->SetInt("good", 4);
  store->SetFloat("text", 0.5f);  // a write of our own replaces the foreign value
  ASSERT_TRUE(store->Save());
  const auto document = nlohmann::json::parse(ReadFile(File()));
  EXPECT_EQ(document.at("good"), 4);
  EXPECT_EQ(document.at("text"), 0.5);
  // The values nobody touched go back into the file as they were, including those HasKey denied
  // above.
  EXPECT_EQ(document.at("list"), nlohmann::json::array({1}));
  EXPECT_EQ(document.at("nested").at("a"), 1);
  EXPECT_EQ(document.at("wide"), 3000000000u);
}

// --- saves that cannot write ---------------------------------------------------------------------

TEST_F(PreferencesTest, SaveIntoAFolderThatCannotTakeFilesFailsWithOneErrorAndKeepsTheValues) {
  WriteFile(folder.Path() / "plain-file", "not a folder");
  struct Case {
    const char* name;
    fs::path path;
    bool needsPermissions;  // root writes into read-only folders anyway
  };
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  // Can be listed and entered but not written to, so the store can find out that no file is there
  // and fails only when it tries to create one.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const Case cases[] = {
      {"folder is a file", folder.Path() / "plain-file" / "prefs.json", false},
      {"folder under a file", folder.Path() / "plain-file" / "deeper" / "prefs.json", false},
      {"read-only folder", locked / "prefs.json", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && geteuid() == 0) continue;
    // Each case counts its own error lines.
    eng.GetLog().ClearEntries();
    auto store = Fresh(c.path);
    store->SetInt("DriboScoreBest", 9);
    store->SetFloat("SoundVol", 0.0f);

    EXPECT_FALSE(store->Save());

    const auto errors = LogTexts(LogLevel::kError);
    // One line for load and save together: a path with nothing to read is not an error of its own,
    // even below a plain file.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.path.string()), std::string::npos) << errors[0];
    EXPECT_EQ(store->GetInt("DriboScoreBest"), 9);
    EXPECT_EQ(store->GetFloat("SoundVol", 1.0f), 0.0f);
  }
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndALaterSaveStillWorks) {
  MemoryFileState state;
  Preferences store(eng);
  store.SetFile(MemoryFile(state));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  // A copy, because the next saves work on the state's own bytes. The assertion above guarantees
  // there are some.
  const std::string saved = *state.bytes;

  state.failReplace = true;
  store.SetInt("a", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(*state.bytes, saved);
  EXPECT_EQ(LogTexts(LogLevel::kError).size(), 1u);

  state.failReplace = false;
  // No value is set in between, so the failed save must have left the change waiting to be
  // written.
  EXPECT_TRUE(store.Save());
  Preferences again(eng);
  // A second medium on the same state plays the restarted game.
  again.SetFile(MemoryFile(state));
  EXPECT_EQ(again.GetInt("a"), 2);
}

// --- leftovers -----------------------------------------------------------------------------------

TEST_F(PreferencesTest, TemporaryFilesLeftByADeadSaveGoOnceTheyAreOld) {
  const fs::path old = folder.Path() / "prefs.json.tmp-old123";
  const fs::path recent = folder.Path() / "prefs.json.tmp-new456";
  const fs::path other = folder.Path() / "notes.tmp-old789";
  // Half a JSON text, as a save that died while writing would leave it.
  for (const fs::path& p : {old, recent, other}) WriteFile(p, "{\"a\": ");
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(old, anHourAgo);
  // As old as the first file, so its name is all that protects it: it does not belong to
  // prefs.json.
  fs::last_write_time(other, anHourAgo);

  // The clean-up happens without a save; using a store on this folder is enough.
  Fresh()->HasKey("a");

  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(recent));  // may belong to a save that is running right now
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace platform_test
