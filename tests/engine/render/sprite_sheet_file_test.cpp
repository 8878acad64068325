// The painted sprite sheet as a file: read back it is the painted sheet byte for byte (the build's
// own file too, so a stale one fails here); a file for another width or sprite list is passed
// over quietly, and a damaged one is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/platform_support.h"
#include "engine/render/sprite_sheet.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

class SpriteSheetFileTest : public ::testing::Test {
 protected:
  // Painted once and shared by all tests of the suite, which only read it. The width is the one
  // the tests pass to the reader when they expect a match.
  static void SetUpTestSuite() {
    painted_ = new engine::SpriteSheet(engine::GenerateSpriteSheet(engine::kAtlasWidth));
  }
  static void TearDownTestSuite() { delete painted_; }

  static void ExpectSameSheet(const engine::SpriteSheet& read) {
    EXPECT_EQ(read.Width(), painted_->Width());
    EXPECT_EQ(read.Height(), painted_->Height());
    EXPECT_TRUE(read.Pixels() == painted_->Pixels());
    // An assertion, not an expectation: with differing counts the loop below could index past the
    // end of the painted regions.
    ASSERT_EQ(read.Regions().size(), painted_->Regions().size());
    for (std::size_t i = 0; i < read.Regions().size(); ++i) {
      // Compares the text of the names, as the two sheets may hold different pointers.
      EXPECT_STREQ(read.Regions()[i].name, painted_->Regions()[i].name);
      EXPECT_EQ(read.Regions()[i].rect.y, painted_->Regions()[i].rect.y);
    }
  }

  /// The painted sheet's file with `change` applied to its bytes.
  std::string Written(void (*change)(std::string& bytes)) {
    // Each call writes the complete sheet afresh before changing it, so damage from one case never
    // carries over into the next. The change is a plain function pointer, so the lambdas passed in
    // cannot capture anything.
    const fs::path file = folder.Path() / "sprites.rgba";
    std::string error;
    EXPECT_TRUE(engine::WriteSpriteSheet(*painted_, file.string(), error)) << error;
    std::string bytes = platform_test::ReadFile(file);
    change(bytes);
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the caller opens the returned path. Binary mode keeps pixel bytes that look like line ends
    // unaltered.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file.string();
  }

  static engine::SpriteSheet* painted_;
  platform_test::TempFolder folder;
};

engine::SpriteSheet* SpriteSheetFileTest::painted_ = nullptr;

TEST_F(SpriteSheetFileTest, ReadBackItIsThePaintedSheet) {
  std::string error;
  const auto read =
      engine::ReadSpriteSheet(Written([](std::string&) {}), engine::kAtlasWidth, error);
  ASSERT_TRUE(read) << error;
  ExpectSameSheet(*read);
}

TEST_F(SpriteSheetFileTest, TheBuildsOwnFileIsWhatPaintingMakesNow) {
  std::string error;
  const auto read = engine::ReadSpriteSheet(DRIBO_SPRITE_SHEET_FILE, engine::kAtlasWidth, error);
  ASSERT_TRUE(read) << DRIBO_SPRITE_SHEET_FILE << ": " << error;
  ExpectSameSheet(*read);
}

TEST_F(SpriteSheetFileTest, FilesItCannotUseGiveNothingAndDamagedOnesSayWhy) {
  // The first two cases are intact files that do not fit the request: one is asked for at half its
  // width, the other has a "0" inserted at the end of its first line. The rest are damaged, down
  // to a single byte missing or added at the end.
  const struct {
    const char* what;
    void (*change)(std::string& bytes);
    int width;
    const char* error;  // "" when it is passed over quietly
  } cases[] = {
      {"another width", [](std::string&) {}, engine::kAtlasWidth / 2, ""},
      {"another sprite list", [](std::string& bytes) { bytes.insert(bytes.find('\n'), "0"); },
       engine::kAtlasWidth, ""},
      {"cut short", [](std::string& bytes) { bytes.pop_back(); }, engine::kAtlasWidth, "cut short"},
      {"one byte too long", [](std::string& bytes) { bytes.push_back('\0'); }, engine::kAtlasWidth,
       "too long"},
      {"not a sprite sheet", [](std::string& bytes) { bytes = "\x89PNG\r\n\x1a\n" + bytes; },
       engine::kAtlasWidth, "not a sprite sheet"},
      {"empty", [](std::string& bytes) { bytes.clear(); }, engine::kAtlasWidth,
       "not a sprite sheet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts non-empty, so the quiet cases also prove that the reader clears an old message.
    std::string error = "left over";
    EXPECT_FALSE(engine::ReadSpriteSheet(Written(c.change), c.width, error));
    // Quiet cases need an exact comparison, because searching for an empty string succeeds in any
    // message.
    if (*c.error == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error = "left over";
  EXPECT_FALSE(engine::ReadSpriteSheet((folder.Path() / "none").string(), 2048, error));
  EXPECT_EQ(error, "") << "a missing file is painted over quietly";
}

TEST_F(SpriteSheetFileTest, AFileThatCannotBeWrittenSaysWhy) {
  std::string error;
  // The folders "no/such" are never created, so opening the file fails. The text looked for below
  // is the system's own wording for that error on POSIX platforms.
  EXPECT_FALSE(engine::WriteSpriteSheet(*painted_,
                                        (folder.Path() / "no/such/sprites.rgba").string(), error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace render_test
