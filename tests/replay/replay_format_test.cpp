// The replay file: what is written reads back the same, and a damaged file of any kind stops
// with a message that names its line and frame.
#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace dribo::replay {
namespace {

// The version is the running game's own, since a header from another version is refused. The seed
// is the largest 64-bit unsigned value, which a signed or floating-point path would not keep.
Header SampleHeader() {
  Header header;
  header.version = std::string(GameVersion());
  header.seed = 18446744073709551615u;
  header.screenWidth = 540;
  header.screenHeight = 960;
  header.autoplayGames = 2;
  header.autoplaySeed = 9;
  return header;
}

/// Three frames with every kind of record.
std::vector<Frame> SampleFrames() {
  // The first frame carries no input, only its time and a check; 1/60 has no exact binary form, so
  // it tests that floats survive the text.
  Frame first;
  first.seconds = 1.0f / 60.0f;
  first.check = Check{0, 0, 0, 0xcbf29ce484222325u};
  Frame second;
  second.seconds = 0.0173f;
  second.size = {600, 1000};
  second.app = {engine::AppEvent::kFocusLost, engine::AppEvent::kPaused, engine::AppEvent::kResumed,
                engine::AppEvent::kFocusGained};
  // One answer has an empty value; the other holds spaces, a backslash and a line break, which
  // must not split or end its record in a format read line by line.
  second.answers = {{"OnAdvertRewardOk", ""}, {"OnHostSays", "two words\\ and\na line"}};
  // The values cover a negative coordinate, a negative pointer id and a number small enough to
  // need an exponent or many decimals.
  second.pointers = {{engine::PointerPhase::kPress, {12.5f, -3.25f}, 0},
                     {engine::PointerPhase::kDrag, {13.0f, 400.0f}, -1},
                     {engine::PointerPhase::kRelease, {1e-7f, 719.99f}, 3}};
  second.hover = engine::Vec2{5.0f, 6.0f};
  second.backKey = true;
  second.pauseKey = true;
  Frame third;
  third.seconds = 0.0f;
  third.check = Check{3, 17, 2, 0x1234abcdu};
  return {first, second, third};
}

// Passing false leaves off the end line, as in a recording that was never closed. The end line's
// count must equal the three sample frames, and its check value differs from the third frame's, so
// the two cannot be confused when read back.
std::string SampleText(bool closed = true) {
  std::string text = HeaderText(SampleHeader());
  for (const Frame& frame : SampleFrames()) text += FrameText(frame);
  if (closed) text += EndText(3, Check{3, 17, 2, 0x99u});
  return text;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
  std::string error;
  const auto replay = Parse(SampleText(), "sample", error);
  // The replay is dereferenced below, so a failed parse has to end the test here.
  ASSERT_TRUE(replay) << error;
  const Header& h = replay->header;
  EXPECT_EQ(h.version, GameVersion());
  EXPECT_EQ(h.seed, 18446744073709551615u);
  EXPECT_EQ(h.screenWidth, 540);
  EXPECT_EQ(h.screenHeight, 960);
  EXPECT_EQ(h.autoplayGames, 2);
  EXPECT_EQ(h.autoplaySeed, 9u);
  EXPECT_TRUE(replay->closed);
  EXPECT_EQ(replay->last, (Check{3, 17, 2, 0x99u}));
  const std::vector<Frame> expected = SampleFrames();
  ASSERT_EQ(replay->frames.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Frame& got = replay->frames[i];
    const Frame& want = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(got.seconds, want.seconds);  // the very same float
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.app, want.app);
    EXPECT_EQ(got.answers, want.answers);
    // Sizes must match before the loop indexes both lists.
    ASSERT_EQ(got.pointers.size(), want.pointers.size());
    for (size_t p = 0; p < want.pointers.size(); ++p) {
      EXPECT_EQ(got.pointers[p].phase, want.pointers[p].phase);
      EXPECT_EQ(got.pointers[p].position.x, want.pointers[p].position.x);
      EXPECT_EQ(got.pointers[p].position.y, want.pointers[p].position.y);
      EXPECT_EQ(got.pointers[p].pointerId, want.pointers[p].pointerId);
    }
    EXPECT_EQ(got.hover.has_value(), want.hover.has_value());
    EXPECT_EQ(got.backKey, want.backKey);
    EXPECT_EQ(got.pauseKey, want.pauseKey);
    EXPECT_EQ(got.check, want.check);
  }
}

// A missing end line is not an error: parsing succeeds, and only the closed flag tells the
// difference.
TEST(ReplayFormat, AFileWithoutItsEndLinePlaysEveryWholeFrame) {
  std::string error;
  const auto replay = Parse(SampleText(false), "crashed", error);
  ASSERT_TRUE(replay) << error;
  EXPECT_FALSE(replay->closed);
  EXPECT_EQ(replay->frames.size(), 3u);
}

/// The text with the first occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Text that is not found fails the test and comes back unchanged, so a case cannot quietly run
  // on undamaged input.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Damage {
  const char* name;
  std::string text;
  const char* message;  // a part of the error
};

TEST(ReplayFormat, ADamagedFileStopsWithItsMessage) {
  const std::string good = SampleText();
  Header otherVersion = SampleHeader();
  otherVersion.version = "0.0-old";
  std::string flipped = good;
  // One bit changes shortly after the start of "press", which leaves the line at full length but
  // with other content. It must be reported as damaged, not as cut short.
  flipped[good.find("press") + 8] ^= 0x04;
  const size_t pressLine = good.find("press");
  const Damage cases[] = {
      {"empty", "", "sample: the file is empty"},
      {"truncated mid-frame", good.substr(0, pressLine + 10),
       "line 16 (frame 2): the file is cut short in the middle of a line"},
      {"flipped byte", flipped, "line 16 (frame 2): the line is damaged"},
      {"wrong version", Replaced(good, HeaderText(SampleHeader()), HeaderText(otherVersion)),
       "recorded by version 0.0-old of the game; this is version"},
      {"other format", Replaced(good, "dribo-replay 1 *", "dribo-replay 2 *"),
       "line 1: the line is damaged"},
      {"not a replay", "hello\n", "line 1: the line is damaged"},
      {"header cut short", HeaderText(SampleHeader()).substr(0, 40),
       "the file is cut short in the middle of a line"},
      {"end count wrong", SampleText(false) + EndText(7, {}),
       "the end line counts 7 frames; the file holds 3"},
      {"record after the end", good + FrameText(SampleFrames()[0]), "a record after the end line"},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.name);
    std::string error;
    EXPECT_FALSE(Parse(damage.text, "sample", error));
    // Only part of the message is compared, so the text around it may vary.
    EXPECT_NE(error.find(damage.message), std::string::npos) << error;
  }
}

TEST(ReplayFormat, AFileTooLargeOrMissingIsRefusedBeforeItIsRead) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "replay-format-files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path huge = folder / "huge.dribo-replay";
  { std::ofstream(huge) << SampleText(); }
  // The file begins with a valid replay and is one byte over the limit, so the expected message is
  // about size and not content. The stream above is already closed, so no later write can change
  // the length.
  std::filesystem::resize_file(huge, kMaxFileBytes + 1);  // sparse: costs no disk
  std::string error;
  EXPECT_FALSE(Load(huge, error));
  EXPECT_NE(error.find("is more than a replay can be"), std::string::npos) << error;
  // The same error string is used again, so the new message must turn up although the previous one
  // was left in it.
  EXPECT_FALSE(Load(folder / "missing.dribo-replay", error));
  EXPECT_NE(error.find("cannot read it"), std::string::npos) << error;
  const std::filesystem::path good = folder / "good.dribo-replay";
  { std::ofstream(good, std::ios::binary) << SampleText(); }
  // The same sample text at its normal size loads, which shows that the refusals above come from
  // the size and the missing file.
  EXPECT_TRUE(Load(good, error)) << error;
  // The checks above are expectations, not assertions, so a failed one still reaches this cleanup.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dribo::replay
