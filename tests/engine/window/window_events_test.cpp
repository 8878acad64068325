// The window's event source on SDL's dummy video driver: SDL events pushed into its queue come
// out as the engine's pointer events, back key, focus, pause, quit and screen size.
#include "engine/window/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/window/render_target.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Writes what the app was told about focus and pausing.
class AppWatcher : public engine::Component {
 public:
  // The watcher appends to the caller's vector and does not own it, so focus and pause calls share
  // one list in the order they arrive.
  explicit AppWatcher(std::vector<std::string>& seen) : seen_(&seen) {}
  void OnApplicationFocus(bool focused) override { seen_->push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen_->push_back(paused ? "pause" : "resume"); }

 private:
  std::vector<std::string>* seen_;
};

// Opens a 300x500 window and attaches the event source to an engine. The push helpers only fill
// SDL's queue; a test sees the result after the next engine.Frame, which is why each one pushes
// first, runs a frame and then checks.
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when the video subsystem starts, so the variable has to be set
    // before the window is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine.GetLog().SetEcho(false);
    engine::WindowSettings settings;
    settings.width = 300;
    settings.height = 500;
    settings.vsync = false;
    window = engine::Window::Open(settings, engine.GetLog());
    ASSERT_NE(window, nullptr);
    events = std::make_unique<engine::WindowEvents>(engine, *window);
    engine.GetScene().CreateNode("app")->AddComponent<AppWatcher>(seen);
    engine.Frame(kFrame);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever opening the window queued
    // Drops the notes made during start-up, so that a test compares only what its own events
    // caused.
    seen.clear();
  }

  void TearDown() override {
    // The event source was built on a reference to the window, so it goes before the window does.
    events.reset();
    window.reset();
  }

  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that matches the type. The
    // zeroed device id also keeps these events apart from the mouse events SDL makes from touches.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void PushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    // The event carries the id of the fixture's own window, as a real window event would.
    e.window.windowID = SDL_GetWindowID(window->SdlWindow());
    SDL_PushEvent(&e);
  }
  // Holds the events of the latest frame only: the table test below compares the whole list after
  // each case without clearing it.
  const std::vector<engine::PointerEvent>& Pointers() {
    return engine.Get<engine::Input>().PointerEvents();
  }

  engine::Engine engine;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::WindowEvents> events;
  std::vector<std::string> seen;
};

// SDL counts rows down from the top, the engine up from the bottom, and a mouse position means the
// centre of its pixel. A press at (20, 30) in a window 500 high becomes x = 20 + 0.5 = 20.5 and y
// = 500 - 30.5 = 469.5. Four events go in and three come out, since the hover gives none.
TEST_F(WindowEventsTest, MouseBecomesPointerEventsFromTheLowerLeft) {
  // The expected heights below are worked out from this size, so the test stops here if it
  // differs.
  ASSERT_EQ(engine.GetScreen().Width(), 300);
  ASSERT_EQ(engine.GetScreen().Height(), 500);
  PushMouse(SDL_MOUSEMOTION, 10, 10);  // no button: a hover
  PushMouse(SDL_MOUSEBUTTONDOWN, 20, 30);
  PushMouse(SDL_MOUSEMOTION, 25, 400);
  PushMouse(SDL_MOUSEBUTTONUP, 25, 499);
  engine.Frame(kFrame);
  ASSERT_EQ(Pointers().size(), 3u);
  EXPECT_EQ(Pointers()[0].phase, engine::PointerPhase::kPress);
  EXPECT_NEAR(Pointers()[0].position.x, 20.5f, 1e-3f);
  EXPECT_NEAR(Pointers()[0].position.y, 469.5f, 1e-3f);  // 30 from the top of 500
  EXPECT_EQ(Pointers()[1].phase, engine::PointerPhase::kDrag);
  EXPECT_NEAR(Pointers()[1].position.y, 99.5f, 1e-3f);
  EXPECT_EQ(Pointers()[2].phase, engine::PointerPhase::kRelease);
  EXPECT_NEAR(Pointers()[2].position.y, 0.5f, 1e-3f);
  EXPECT_FALSE(engine.Get<engine::Input>().PointerHeld());
}

// Finger positions are fractions of the window, so no half pixel is added: x = 0.5 * 300 = 150 and
// y = (1 - 0.25) * 500 = 375. SDL's finger id 77 is replaced by the small id 1, which the release
// must carry too.
TEST_F(WindowEventsTest, FingersBecomePointerEventsWithTheirOwnIds) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  SDL_PushEvent(&e);
  // The same event is reused, so the finger id and x stay those of the press and only the type and
  // y change.
  e.type = SDL_FINGERUP;
  e.tfinger.y = 1.0f;
  SDL_PushEvent(&e);
  // The mouse events SDL makes from touches are not counted twice.
  SDL_Event fromTouch{};
  fromTouch.type = SDL_MOUSEBUTTONDOWN;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&fromTouch);
  engine.Frame(kFrame);
  ASSERT_EQ(Pointers().size(), 2u);
  EXPECT_EQ(Pointers()[0].phase, engine::PointerPhase::kPress);
  EXPECT_NEAR(Pointers()[0].position.x, 150.0f, 1e-3f);
  EXPECT_NEAR(Pointers()[0].position.y, 375.0f, 1e-3f);
  EXPECT_EQ(Pointers()[0].pointerId, 1);
  EXPECT_EQ(Pointers()[1].pointerId, 1);
  EXPECT_NEAR(Pointers()[1].position.y, 0.0f, 1e-3f);
}

// All cases run on one fixture, one frame each, so held buttons and fingers would carry over. Each
// case must lift whatever it presses, or the ids expected by the next one shift.
TEST_F(WindowEventsTest, EachPointerEventKindGivesItsPhaseOrNothing) {
  struct Step {
    Uint32 type;
    Uint8 button = SDL_BUTTON_LEFT;  // mouse buttons
    SDL_FingerID finger = 0;         // finger events
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::pair<engine::PointerPhase, int>> pointers;  // phase and pointer id
  };
  using P = engine::PointerPhase;
  // In the last case fingers 5 and 6 get ids 1 and 2. Lifting 5 frees id 1, which finger 7 takes
  // while 6 still holds 2, so the final releases are 2 and then 1.
  const Case cases[] = {
      {"other mouse buttons are no pointer",
       {{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT}},
       {}},
      {"a release with no press is dropped", {{SDL_MOUSEBUTTONUP}}, {}},
      {"a finger presses, drags and releases",
       {{SDL_FINGERDOWN, 0, 5}, {SDL_FINGERMOTION, 0, 5}, {SDL_FINGERUP, 0, 5}},
       {{P::kPress, 1}, {P::kDrag, 1}, {P::kRelease, 1}}},
      {"a new finger takes the id a lifted one left",
       {{SDL_FINGERDOWN, 0, 5},
        {SDL_FINGERDOWN, 0, 6},
        {SDL_FINGERUP, 0, 5},
        {SDL_FINGERDOWN, 0, 7},
        {SDL_FINGERUP, 0, 6},
        {SDL_FINGERUP, 0, 7}},
       {{P::kPress, 1},
        {P::kPress, 2},
        {P::kRelease, 1},
        {P::kPress, 1},
        {P::kRelease, 2},
        {P::kRelease, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step& step : c.steps) {
      SDL_Event e{};
      e.type = step.type;
      // Button and finger data share storage in the union, so only the member belonging to the
      // type is filled in.
      if (step.type == SDL_MOUSEBUTTONDOWN || step.type == SDL_MOUSEBUTTONUP) {
        e.button.button = step.button;
      } else {
        e.tfinger.fingerId = step.finger;
      }
      SDL_PushEvent(&e);
    }
    engine.Frame(kFrame);
    std::vector<std::pair<engine::PointerPhase, int>> got;
    for (const engine::PointerEvent& p : Pointers()) got.emplace_back(p.phase, p.pointerId);
    EXPECT_EQ(got, c.pointers);
  }
}

// The back key is reported for the single frame that handles the key's release: not while the key
// is down, and no longer one frame later.
TEST_F(WindowEventsTest, EscapeReleasedIsTheBackKey) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  engine.Frame(kFrame);
  EXPECT_FALSE(engine.Get<engine::Input>().BackKeyReleased());  // pressed, not yet released
  // The key symbol is still Escape from the press; only the type changes.
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  engine.Frame(kFrame);
  EXPECT_TRUE(engine.Get<engine::Input>().BackKeyReleased());
  engine.Frame(kFrame);
  EXPECT_FALSE(engine.Get<engine::Input>().BackKeyReleased());
}

// Losing focus and minimising are separate notices, blur and pause, and they reach the app in the
// order they were pushed. A repeated restore adds no second resume, because the window is no
// longer minimised by then.
TEST_F(WindowEventsTest, FocusMinimisingAndQuitReachTheEngine) {
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  engine.Frame(kFrame);
  EXPECT_TRUE(events->Minimised());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_RESTORED);  // told once
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.Frame(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // Checked before the quit event is pushed, to show that losing focus and minimising do not ask
  // for a quit themselves.
  EXPECT_FALSE(engine.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.Frame(kFrame);
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(WindowEventsTest, ResizingFollowsTheDrawableSizeAndAnEmptyWindowKeepsTheLastOne) {
  window->SetSize(200, 100);
  // The new size reaches the engine's screen in the frame after the resize, so each SetSize is
  // followed by one.
  engine.Frame(kFrame);
  EXPECT_EQ(engine.GetScreen().Width(), 200);
  EXPECT_EQ(engine.GetScreen().Height(), 100);
  window->SetSize(0, 0);  // counts as one pixel
  engine.Frame(kFrame);
  EXPECT_EQ(engine.GetScreen().Width(), 1);
  EXPECT_EQ(engine.GetScreen().Height(), 1);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

}  // namespace
