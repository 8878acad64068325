// The drawing loop as a program: the test scene program and the game run for real, in a window
// under Xvfb and offscreen in software, and their screenshots are checked pixel by pixel.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/color.h"
#include "engine/render/pixel_image.h"
#include "replay/replay_format.h"
#include "scene/layout.h"
#include "window_scene.h"

namespace {

using engine::Color32;
using engine::PixelImage;

enum class Mode { kOffscreen, kWindow };

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

/// A fresh scratch folder of this process, for one screenshot or one program's output, removed
/// with everything in it when the scope ends; empty when it could not be made. ShotName gives the
/// running test's file name in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / "dribo-shot-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  /// `name` inside the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ShotName(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
  std::replace(file.begin(), file.end(), '/', '_');  // parameterised names carry slashes
  return file;
}

/// The shell command that runs `program` with `args`, in a window under Xvfb or offscreen.
std::string Command(Mode mode, const std::string& program, const std::string& args) {
  std::string command = "'" + program + "' " + args;
  if (mode == Mode::kWindow) {
    // The X and OpenGL driver libraries keep a little memory to the end of the process; a
    // sanitizer build's leak check would blame it on us. The offscreen runs of the same program
    // and the in-process window tests keep our own code leak-checked.
    command =
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 1280x1024x24' " +
        command;
  } else {
    command = "SDL_VIDEODRIVER=dummy " + command + " --headless";
  }
  return command;
}

/// Runs `program` with `args`, in a window under Xvfb or offscreen, its standard output to `out`;
/// returns its exit code.
int RunProgram(Mode mode, const std::string& program, const std::string& args,
               const std::string& out = "/dev/null") {
  const int status =
      std::system((Command(mode, program, args) + " >'" + out + "' 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct FrameCounts {
  int run = -1;
  int presented = -1;
};

/// Runs the game in a window under Xvfb and reads the frames it ran and presented from its log.
FrameCounts WindowFrames(const std::string& args) {
  FrameCounts counts;
  FILE* out = popen((Command(Mode::kWindow, DRIBO_PROGRAM, args) + " 2>&1").c_str(), "r");
  if (out == nullptr) return counts;
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    const char* at = std::strstr(line, "Frames: ");
    if (at != nullptr)
      std::sscanf(at, "Frames: %d run, %d presented", &counts.run, &counts.presented);
  }
  pclose(out);
  return counts;
}

bool Load(const std::string& path, PixelImage& image) {
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (data == nullptr) return false;
  image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return true;
}

/// Runs `program` with `args` for a screenshot and reads it (empty when there is none).
PixelImage Screenshot(Mode mode, const std::string& program, const std::string& args,
                      const std::string& name) {
  const ScratchFolder folder;
  if (!folder.Made()) {
    ADD_FAILURE() << "no scratch folder for the screenshot";
    return {};
  }
  const std::string path = folder.File(ShotName(name));
  EXPECT_EQ(RunProgram(mode, program, args + " --screenshot '" + path + "'"), 0);
  PixelImage image;
  EXPECT_TRUE(Load(path, image)) << path;
  return image;
}

/// Pixel at (x, y) with y up from the bottom, as the engine's screen counts.
Color32 At(const PixelImage& image, float x, float y) {
  return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

bool Near(Color32 a, Color32 b, int tolerance = 24) {
  auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool Bright(Color32 c) {
  return c.r > 180 && c.g > 180 && c.b > 180;
}

/// The screen's geometry for the test scene at 360 x 640 pixels.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr float kPixelsPerUnit = kHeight / (2.0f * window_scene::kOrthographicSize);
constexpr float kCanvasScale = kWidth / window_scene::kCanvasWidth;

engine::Vec2 ToScreen(engine::Vec2 world) {
  return {kWidth * 0.5f + world.x * kPixelsPerUnit, kHeight * 0.5f + world.y * kPixelsPerUnit};
}

const engine::Rect kLabelBox{ToScreen(window_scene::kLabelCentre).x - 100.0f,
                             ToScreen(window_scene::kLabelCentre).y - 70.0f, 200.0f, 140.0f};
const engine::Rect kPanel{(kWidth - window_scene::kPanelSize.x * kCanvasScale) * 0.5f,
                          window_scene::kPanelBottom* kCanvasScale,
                          window_scene::kPanelSize.x* kCanvasScale,
                          window_scene::kPanelSize.y* kCanvasScale};

std::vector<bool> BrightMask(const PixelImage& image, engine::Rect box) {
  std::vector<bool> mask;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      mask.push_back(Bright(At(image, static_cast<float>(x), static_cast<float>(y))));
    }
  }
  return mask;
}

int Count(const std::vector<bool>& mask) {
  return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

class WindowSceneTest : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    if (GetParam() == Mode::kWindow && !HaveXvfb()) {
      GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh installs xvfb and "
                      "xauth); the window tests need it";
    }
  }

  /// Runs the scene program for a 360 x 640 screenshot showing `label`.
  PixelImage Shot(const std::string& label) {
    return Screenshot(GetParam(), DRIBO_WINDOW_SCENE, "--screen 360x640 --label " + label,
                      label + ".png");
  }
};

TEST_P(WindowSceneTest, ShapesShowTheirColoursOnTheBackground) {
  const PixelImage image = Shot("88");
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const Color32 background = engine::ToColor32(window_scene::kBackground);
  const engine::Vec2 circle = ToScreen(window_scene::kCircleCentre);
  const engine::Vec2 square = ToScreen(window_scene::kSquareCentre);
  const float half = window_scene::kShapeSize * 0.5f * kPixelsPerUnit;
  EXPECT_TRUE(Near(At(image, circle.x, circle.y), {255, 0, 0, 255}))
      << Describe(At(image, circle.x, circle.y));
  EXPECT_TRUE(Near(At(image, square.x, square.y), {0, 255, 0, 255}))
      << Describe(At(image, square.x, square.y));
  // The square fills its box to the corner; the circle leaves its box's corners empty.
  EXPECT_TRUE(Near(At(image, square.x - half + 3, square.y + half - 3), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(image, circle.x - half + 4, circle.y + half - 4), background));
  // Background between and around them.
  EXPECT_TRUE(Near(At(image, kWidth * 0.5f, circle.y), background));
  EXPECT_TRUE(Near(At(image, 10, kHeight - 10), background));
  EXPECT_TRUE(Near(At(image, kWidth - 10, 10), background));
  // Anti-aliased: the circle's rim has colours between red and the background.
  int between = 0;
  for (float x = circle.x - half; x < circle.x - half * 0.6f; x += 1.0f) {  // edge at 0.8 half
    const Color32 c = At(image, x, circle.y + half * 0.6f);
    if (c.r > background.r + 30 && c.r < 225) ++between;
  }
  EXPECT_GE(between, 1);
}

TEST_P(WindowSceneTest, TheLabelsInkSitsInItsBoxAndTellsDigitsApart) {
  const PixelImage eights = Shot("88");
  const PixelImage ones = Shot("11");
  const std::vector<bool> eightMask = BrightMask(eights, kLabelBox);
  const std::vector<bool> oneMask = BrightMask(ones, kLabelBox);
  const int area = static_cast<int>(eightMask.size());
  EXPECT_GT(Count(eightMask), area / 25);
  EXPECT_LT(Count(eightMask), area / 2);
  EXPECT_GT(Count(oneMask), area / 60);
  EXPECT_LT(Count(oneMask), Count(eightMask));
  int differing = 0;
  for (size_t i = 0; i < eightMask.size(); ++i) differing += eightMask[i] != oneMask[i];
  EXPECT_GT(differing, area / 50);
  // No white between the label and the shapes below it.
  const float gapTop = kLabelBox.y - 5.0f;
  EXPECT_EQ(Count(BrightMask(eights, {0.0f, gapTop - 40.0f, kWidth, 40.0f})), 0);
}

TEST_P(WindowSceneTest, TheCanvasPanelAndItsTextDrawOverTheWorld) {
  const PixelImage image = Shot("88");
  const Color32 blue = engine::ToColor32(window_scene::kBlue);
  EXPECT_TRUE(Near(At(image, kPanel.x + 8, kPanel.Center().y), blue))
      << Describe(At(image, kPanel.x + 8, kPanel.Center().y));
  EXPECT_TRUE(Near(At(image, kPanel.Center().x, kPanel.y + 3), blue));
  // Sliced: round corners stay the background colour.
  EXPECT_TRUE(
      Near(At(image, kPanel.x + 1, kPanel.y + 1), engine::ToColor32(window_scene::kBackground)));
  const int ink = Count(BrightMask(image, kPanel));
  EXPECT_GT(ink, 200);  // "GO"
  EXPECT_LT(ink, static_cast<int>(kPanel.width * kPanel.height / 3));
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowSceneTest, ::testing::Values(Mode::kOffscreen, Mode::kWindow),
                         [](const auto& info) {
                           return info.param == Mode::kWindow ? "Window" : "Offscreen";
                         });

TEST(WindowResize, AWindowShrunkToOnePixelKeepsRunning) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the window tests need it";
  const PixelImage image =
      Screenshot(Mode::kWindow, DRIBO_WINDOW_SCENE, "--frames 12 --resize-at 3 1x1", "tiny.png");
  EXPECT_GE(image.width, 1);
  EXPECT_LE(image.width, 2);
}

TEST(WindowResize, AOnePixelOffscreenScreenDraws) {
  const PixelImage image =
      Screenshot(Mode::kOffscreen, DRIBO_WINDOW_SCENE, "--screen 1x1", "tiny.png");
  EXPECT_EQ(image.width, 1);
  EXPECT_EQ(image.height, 1);
}

// --- the game itself, mid-game -----------------------------------------------------------------

/// A seeded autoplay run stopped while its fourth volley is in the air (the same game at every
/// screen size): 360 x 640 pixels, 50 to the world unit.
constexpr int kGameWidth = 360;
constexpr int kGameHeight = 640;
constexpr float kGamePixelsPerUnit = kGameHeight / (2.0f * dribo::scene::layout::kOrthographicSize);
constexpr float kGameCanvasScale = kGameWidth / dribo::scene::layout::kReferenceResolution.x;
const char* const kMidGameArgs = "--autoplay --seed 3 --frames 1500 --screen 360x640";

engine::Vec2 GameScreen(engine::Vec2 world) {
  using dribo::scene::layout::kCameraY;
  return {kGameWidth * 0.5f + world.x * kGamePixelsPerUnit,
          kGameHeight * 0.5f + (world.y - kCameraY) * kGamePixelsPerUnit};
}

int Spread(Color32 c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

bool Saturated(Color32 c) {
  return Spread(c) > 90;
}

bool Ink(Color32 c) {
  return c.r + c.g + c.b < 200;
}

bool White(Color32 c) {
  return c.r > 215 && c.g > 215 && c.b > 215;
}

/// Pixels of `box` (screen pixels, y up) for which `test` holds.
template <class Test>
int CountIn(const PixelImage& image, engine::Rect box, Test test) {
  int n = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
        n += test(At(image, static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
      }
    }
  }
  return n;
}

/// Slots of the field (column centres and the half-row places between them) whose middle shows a
/// block's colour with the dark ink of its number on it.
int BlocksWithNumbers(const PixelImage& image) {
  using namespace dribo::scene::layout;
  const float half = 0.14f * kGamePixelsPerUnit;  // inside every shape, around its label
  int found = 0;
  for (float y = -kFieldHalfHeight + 0.5f; y < kFieldHalfHeight; y += 1.0f) {
    for (float x = -kFieldHalfWidth + 0.5f; x < kFieldHalfWidth; x += 0.5f) {
      const engine::Vec2 at = GameScreen({x, y});
      const engine::Rect box{at.x - half, at.y - half, 2.0f * half, 2.0f * half};
      const int area = static_cast<int>(box.width * box.height);
      if (CountIn(image, box, Saturated) * 10 >= area * 3 &&
          CountIn(image, box, Ink) * 20 >= area) {
        ++found;
      }
    }
  }
  return found;
}

class GameProgramTest : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    if (GetParam() == Mode::kWindow && !HaveXvfb()) {
      GTEST_SKIP() << "xvfb-run is not installed; the window tests need it";
    }
  }
};

TEST_P(GameProgramTest, MidGameShowsBlocksWithNumbersBallsAndTheScoreBar) {
  using namespace dribo::scene::layout;
  const PixelImage image = Screenshot(GetParam(), DRIBO_PROGRAM, kMidGameArgs, "midgame.png");
  ASSERT_EQ(image.width, kGameWidth);
  ASSERT_EQ(image.height, kGameHeight);

  // The score bar across the top: its dark strip, the score's light digits in the middle and the
  // pause button's face beside its icon.
  const float barHeight = kBarHeight * kGameCanvasScale;
  const float barMiddle = kGameHeight - barHeight * 0.5f;
  const Color32 strip = engine::ToColor32(engine::Lerp(kBackground, kBarColor, kBarColor.a));
  EXPECT_TRUE(Near(At(image, 6, kGameHeight - 6), strip))
      << Describe(At(image, 6, kGameHeight - 6));
  const engine::Rect score{kGameWidth * 0.5f - kScoreSize.x * 0.5f * kGameCanvasScale,
                           barMiddle - kScoreSize.y * 0.5f * kGameCanvasScale,
                           kScoreSize.x * kGameCanvasScale, kScoreSize.y * kGameCanvasScale};
  EXPECT_GT(CountIn(image, score, Bright), 40);
  const engine::Vec2 pause{kGameWidth * 0.5f + kPausePosition.x * kGameCanvasScale,
                           barMiddle + (kBarButtonSize * 0.5f - 6.0f) * kGameCanvasScale};
  EXPECT_TRUE(Near(At(image, pause.x, pause.y), engine::ToColor32(kNeutralButton)))
      << Describe(At(image, pause.x, pause.y));

  // Blocks in the hues of their hit points, each with its number.
  EXPECT_GE(BlocksWithNumbers(image), 5);

  // Bright balls in flight over the field.
  const engine::Vec2 low = GameScreen({-kFieldHalfWidth, -kFieldHalfHeight});
  const engine::Vec2 high = GameScreen({kFieldHalfWidth, kFieldHalfHeight});
  EXPECT_GT(CountIn(image, {low.x, low.y, high.x - low.x, high.y - low.y}, White), 30);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameProgramTest, ::testing::Values(Mode::kOffscreen, Mode::kWindow),
                         [](const auto& info) {
                           return info.param == Mode::kWindow ? "Window" : "Offscreen";
                         });

TEST(GameWindow, AnIdleHomeScreenPresentsOnlyWhatChangedAndPlayPresentsEveryMovingFrame) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the window tests need it";
  // Two seconds of frames at the display's pace: the home screen comes up after 0.1 s, and from
  // then on only its aiming hint changes, a frame every half second; nothing else is shown.
  const FrameCounts idle = WindowFrames("--frames 120 --screen 360x640");
  EXPECT_EQ(idle.run, 120);
  EXPECT_GE(idle.presented, 2);
  EXPECT_LE(idle.presented, 12);
  // Balls in flight move every frame; the short waits between volleys may show nothing new.
  const FrameCounts play = WindowFrames("--autoplay --seed 1 --frames 240 --screen 360x640");
  EXPECT_EQ(play.run, 240);
  EXPECT_GE(play.presented, 200);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameProgram, AWindowRunAtRealFrameTimesReplaysHeadlessToTheSameEnd) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the window tests need it";
  const ScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::string recording = folder.File("window.dribo-replay");
  const std::string played = folder.File("window.json");
  const std::string replayed = folder.File("replayed.json");
  ASSERT_EQ(RunProgram(Mode::kWindow, DRIBO_PROGRAM,
                       "--autoplay --frames 480 --record '" + recording + "'", played),
            0);
  std::string error;
  const auto replay = dribo::replay::Load(recording, error);
  ASSERT_TRUE(replay) << error;
  ASSERT_EQ(replay->frames.size(), 480u);
  std::set<float> steps;
  for (const auto& frame : replay->frames) steps.insert(frame.seconds);
  EXPECT_GT(steps.size(), 10u) << "the window's frames were not timed by the clock";

  // Played back with no window: every round's check, the final state and the summary agree.
  EXPECT_EQ(RunProgram(Mode::kOffscreen, DRIBO_PROGRAM, "--replay '" + recording + "'", replayed),
            0);
  const std::string summary = ReadText(played);
  EXPECT_NE(summary.find("\"rounds\":"), std::string::npos) << summary;
  EXPECT_EQ(ReadText(replayed), summary);
}

TEST(GameProgram, RefusesAScreenshotItCannotWrite) {
  EXPECT_NE(RunProgram(Mode::kOffscreen, DRIBO_PROGRAM,
                       "--frames 2 --screenshot /no/such/folder/shot.png"),
            0);
}

/// Pixels of `a` and `b` (of one size) that differ by more than the tolerance of Near.
int Differing(const PixelImage& a, const PixelImage& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) n += Near(a.At(x, y), b.At(x, y)) ? 0 : 1;
  }
  return n;
}

TEST(GameProgram, AResizedWindowShowsWhatAWindowOpenedAtThatSizeShows) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the window tests need it";
  // The home screen over the field, from a reference-shaped window made narrow and made wide.
  for (const char* size : {"300x900", "900x500"}) {
    SCOPED_TRACE(size);
    // The X server may take a while to report the new size on a busy machine: a long tail of
    // frames after the resize lets it arrive and settle.
    const std::string common = std::string("--seed 3 --frames 180 ");
    const PixelImage opened =
        Screenshot(Mode::kWindow, DRIBO_PROGRAM, common + "--screen " + size, "opened.png");
    // Under Xvfb on a loaded machine the software GL's buffer now and then keeps the window's old
    // size after SDL reports the new one (the game draws the new layout, clipped to the old
    // buffer); a layout fault shows in every run, that race in few, so the run gets three tries.
    int differing = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
      const PixelImage resized =
          Screenshot(Mode::kWindow, DRIBO_PROGRAM,
                     common + "--screen 360x640 --resize-at 5 " + size, "resized.png");
      ASSERT_EQ(resized.width, opened.width);
      ASSERT_EQ(resized.height, opened.height);
      differing = Differing(resized, opened);
      if (differing < resized.width * resized.height / 100) break;
    }
    EXPECT_LT(differing, opened.width * opened.height / 100);
  }
}

TEST(GameProgram, AWindowWithNoDisplayFailsAtOnceSayingWhatToDo) {
  const ScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::string out = folder.File("out.txt");
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '" +
                              std::string(DRIBO_PROGRAM) + "' >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "124 is the timeout: it ran on, showing nothing";
  std::ifstream file(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("xvfb-run"), std::string::npos) << lines[0];
}

}  // namespace
