// Buttons: the visual states and their colour tint played on real time, clicks, the press step
// that runs also when the button cannot be used, canvas groups that switch buttons off, and the
// click listeners changed while a click runs. Driven through engine::Input frame by frame.
#include "engine/ui/button.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tint_fade.h"
#include "ui_support.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::Color;
using engine::LogLevel;
using engine::SelectionState;
using engine::Vec2;

// Pushes presses, drags and hovers at fixed points through the input layer, runs frames, and
// checks the button's state, tint, click count and recorded transitions. ButtonTest builds one
// button whose states have different colours, so that the tint shows which state is being
// displayed. Input takes effect when a frame runs, which is why a press or release is followed by
// Frames before its result is checked. Fades last 0.1 s unless a test changes that, so seven
// frames of 1/60 s see one through. The later tests leave the visuals and cover selection,
// listeners changed during a click, and copies made from a template.
constexpr Vec2 kOnButton{360, 640};
constexpr Vec2 kAway{50, 50};
// Half-way tints come from adding up frame times in floating point, so channels are compared
// within this margin.
constexpr float kTintTolerance = 2e-3f;

/// A button like the game's own: its press step plays a sound on every press, and it writes down
/// every state transition.
class GameButton : public Button {
 public:
  int sounds = 0;
  std::vector<std::pair<SelectionState, bool>> transitions;

  // Counts after the base class has handled the press and without asking whether the button is
  // usable, so presses on a disabled button count too.
  void OnPointerDown(const engine::PointerEventData& event) override {
    Button::OnPointerDown(event);
    ++sounds;
  }

 protected:
  // The flag is stored with the state because some tests must tell an immediate change from a
  // faded one, as when a hidden button comes back.
  void DoStateTransition(SelectionState state, bool instant) override {
    Button::DoStateTransition(state, instant);
    transitions.emplace_back(state, instant);
  }
};

class ButtonTest : public UiTest {
 public:
  void SetUp() override {
    canvas = MakeCanvas("canvas");
    image = MakeImage("button", &canvas->GetNode(), {}, 200);
    button = image->GetNode().AddComponent<GameButton>();
    button->colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1.0f};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button->colors.selectedColor = {0.8f, 0.8f, 0.8f, 1.0f};
    button->colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    button->colors.fadeDuration = 0.1f;
    button->onClick.AddListener([this] { ++clicks; });
  }

  // Press and release get a frame each, so the button passes through its pressed state before the
  // click.
  void Tap(Vec2 p, int id = 0) {
    Press(p, id);
    Frames();
    Release(p, id);
    Frames();
  }

  Color Tint() const { return image->TintColor(); }

  engine::Canvas* canvas = nullptr;
  engine::Image* image = nullptr;
  GameButton* button = nullptr;
  int clicks = 0;
};

void ExpectTint(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, kTintTolerance);
  EXPECT_NEAR(actual.g, expected.g, kTintTolerance);
  EXPECT_NEAR(actual.b, expected.b, kTintTolerance);
  EXPECT_NEAR(actual.a, expected.a, kTintTolerance);
}

Color Grey(float v, float a = 1.0f) {
  return {v, v, v, a};
}

// The parameter is the time scale. Running the same table at 1 and at 0 shows that the fades do
// not depend on game time.
class ButtonTint : public ButtonTest, public ::testing::WithParamInterface<float> {};

// Each step acts, then runs some frames of 1/60 s of real time; the tint is checked then. A fade
// of 0.1 s is half way after 3 frames and done after 7.
TEST_P(ButtonTint, StatesFadeOnRealTime) {
  eng.GetTime().SetTimeScale(GetParam());
  // The clicks field is a running total since the start of the test, not the clicks of one step.
  struct Step {
    const char* name;
    std::function<void(ButtonTint&)> act;
    int frames;
    SelectionState state;
    Color tint;
    int clicks;
  };
  const auto none = [](ButtonTint&) {};
  // The steps build on each other and cannot be reordered. A fade starts from the tint the last
  // one left, so half way from 0.5 to 0.8 is 0.65, and from 0.8 to 0.3 it is 0.55, with alpha
  // going from 1 towards 0.5 and reading 0.75.
  const Step steps[] = {
      {"enabled: the normal colour at once", none, 1, SelectionState::kNormal, Grey(1), 0},
      {"pressed: half way", [](ButtonTint& t) { t.Press(kOnButton); }, 3, SelectionState::kPressed,
       Grey(0.75f), 0},
      {"pressed: there", none, 4, SelectionState::kPressed, Grey(0.5f), 0},
      {"released over it: clicked, selected, half way", [](ButtonTint& t) { t.Release(kOnButton); },
       3, SelectionState::kSelected, Grey(0.65f), 1},
      {"selected: there", none, 4, SelectionState::kSelected, Grey(0.8f), 1},
      {"a press elsewhere deselects it", [](ButtonTint& t) { t.Press(kAway); }, 3,
       SelectionState::kNormal, Grey(0.9f), 1},
      {"normal again", [](ButtonTint& t) { t.Release(kAway); }, 4, SelectionState::kNormal, Grey(1),
       1},
      {"pressed, then left: still pressed", [](ButtonTint& t) { t.Press(kOnButton); }, 7,
       SelectionState::kPressed, Grey(0.5f), 1},
      {"dragged away", [](ButtonTint& t) { t.Drag(kAway); }, 1, SelectionState::kPressed,
       Grey(0.5f), 1},
      {"released away: no click, selected", [](ButtonTint& t) { t.Release(kAway); }, 7,
       SelectionState::kSelected, Grey(0.8f), 1},
      {"switched off: disabled, half way", [](ButtonTint& t) { t.button->SetInteractable(false); },
       3, SelectionState::kDisabled, Grey(0.55f, 0.75f), 1},
      {"a tap on a switched-off button does not click", [](ButtonTint& t) { t.Tap(kOnButton); }, 5,
       SelectionState::kDisabled, Grey(0.3f, 0.5f), 1},
      {"switched on: normal (switching off dropped the selection)",
       [](ButtonTint& t) { t.button->SetInteractable(true); }, 7, SelectionState::kNormal, Grey(1),
       1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*this);
    Frames(step.frames);
    EXPECT_EQ(button->CurrentSelectionState(), step.state);
    ExpectTint(Tint(), step.tint);
    EXPECT_EQ(clicks, step.clicks);
  }
  // The three are the first press, the one later dragged away, and the tap while switched off. The
  // press at kAway does not reach the button.
  EXPECT_EQ(button->sounds, 3) << "every press runs the press step, also switched off";
  EXPECT_EQ(image->GetColor(), Grey(1)) << "the tint leaves the graphic's own colour alone";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ButtonTint, ::testing::Values(1.0f, 0.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           // Test name suffixes may hold only letters, digits and underscores, so
                           // the parameter becomes a word instead of a printed number with a
                           // decimal point.
                           return info.param == 0.0f ? std::string("Frozen")
                                                     : std::string("Running");
                         });

TEST_F(ButtonTest, OnlyTheMouseHighlights) {
  Frames();
  InputState().PushHover(kOnButton);
  Frames(7);
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::kHighlighted);
  ExpectTint(Tint(), Grey(0.9f));
  InputState().PushHover(kAway);
  Frames(7);
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::kNormal);

  // A finger passing over the button while pressing elsewhere does not highlight it.
  Press(kAway);
  Frames();
  Drag(kOnButton);
  Frames();
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::kNormal);
  // Pressing elsewhere and letting go over the button is not a click, since the press has to begin
  // on it.
  Release(kOnButton);
  Frames();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TransitionStepSeesEveryStateChange) {
  Frames();
  Tap(kOnButton);
  Tap(kAway);
  using P = std::pair<SelectionState, bool>;
  // A press on an unselected button makes two transitions, because selection changes first. The
  // tap elsewhere adds only the deselection, as its release does not concern this button.
  const std::vector<P> expected = {
      {SelectionState::kNormal, true},     // enabled
      {SelectionState::kSelected, false},  // selected by the press
      {SelectionState::kPressed, false},   // then the press itself
      {SelectionState::kSelected, false},  // released
      {SelectionState::kNormal, false},    // deselected by the press elsewhere
  };
  EXPECT_EQ(button->transitions, expected);
}

TEST_F(ButtonTest, ColourSettingsShapeTheTint) {
  struct Case {
    const char* name;
    float multiplier, fade;
    engine::Selectable::Transition transition;
    int frames;
    Color expected;  // while pressed
  };
  // The pressed colour is 0.5. Multiplier 2 gives 1.0 and lifts alpha to 2.0, so the result is not
  // clamped. With a 0.4 s fade, six frames are 0.1 s, a quarter of the way from 1 to 0.5, hence
  // 0.875.
  const Case cases[] = {
      {"multiplier applies to every channel", 2.0f, 0.1f,
       engine::Selectable::Transition::kColorTint, 7, Grey(1.0f, 2.0f)},
      {"no fade: at once", 1.0f, 0.0f, engine::Selectable::Transition::kColorTint, 1, Grey(0.5f)},
      {"a longer fade: a quarter after 0.1 s", 1.0f, 0.4f,
       engine::Selectable::Transition::kColorTint, 6, Grey(0.875f)},
      {"no transition: the tint stays", 1.0f, 0.1f, engine::Selectable::Transition::kNone, 7,
       Grey(1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->colors.colorMultiplier = c.multiplier;
    button->colors.fadeDuration = c.fade;
    button->transition = c.transition;
    Press(kOnButton);
    Frames(c.frames);
    ExpectTint(Tint(), c.expected);
    // Letting go outside leaves the button selected, so another press and release outside is
    // needed to drop the selection and return it to normal for the next case.
    Release(kAway);
    Press(kAway);
    Release(kAway);
    // Thirty frames are 0.5 s, longer than the longest fade in the table.
    Frames(30);
    button->transition = engine::Selectable::Transition::kColorTint;
    button->colors.colorMultiplier = 1.0f;
    // Transition and multiplier are put back first, so this refresh brings the tint back from
    // whatever the case left. The fade duration can stay, because each case sets its own.
    button->RefreshState();
    Frames(30);
  }
}

TEST_F(ButtonTest, CanvasGroupSwitchesItsButtonsOff) {
  auto* group = canvas->GetNode().AddComponent<engine::CanvasGroup>();
  Frames();
  group->SetInteractable(false);
  Frames(7);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(button->Interactable()) << "the button's own flag stays";
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::kDisabled);
  ExpectTint(Tint(), Grey(0.3f, 0.5f));
  // The press still reaches the button and plays its sound, but the release makes no click.
  Tap(kOnButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->sounds, 1);

  // The answer changes at once, with no frame in between. The group is then enabled again while
  // still not interactable, so the tap further down depends on the group's own flag being switched
  // back on.
  group->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable()) << "a disabled group has no say";
  group->SetEnabled(true);
  group->SetInteractable(true);
  Frames(7);
  ExpectTint(Tint(), Grey(1));
  Tap(kOnButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenButtonDropsItsStateAndComesBackInstantly) {
  Frames();
  Press(kOnButton);
  Frames(7);
  // Hiding happens in the middle of a press, with the tint fully at the pressed colour. The tint
  // has to clear immediately, not fade, and the release that follows must neither click nor leave
  // a selection behind.
  image->GetNode().SetActive(false);
  EXPECT_EQ(Tint(), Grey(1)) << "untinted while off";
  Release(kOnButton);
  Frames();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Events().Selected(), nullptr);
  image->GetNode().SetActive(true);
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::kNormal);
  EXPECT_EQ(button->transitions.back(), std::make_pair(SelectionState::kNormal, true));
  Frames();
  EXPECT_EQ(Tint(), Grey(1));
  // Coming back is an instant transition, so it must not leave a fade running even though the tint
  // already looks right.
  EXPECT_EQ(eng.Get<engine::TintFades>().ActiveCount(), 0);
}

TEST_F(ButtonTest, DestroyedGraphicEndsItsFade) {
  Frames();
  Press(kOnButton);
  Frames();
  EXPECT_EQ(eng.Get<engine::TintFades>().ActiveCount(), 1);
  // Destroys only the image component, while a fade is still writing to it. The button stays, and
  // its release later changes state with no graphic left to tint, which must not raise an
  // exception.
  scene.Destroy(*image);
  Frames(10);
  EXPECT_EQ(eng.Get<engine::TintFades>().ActiveCount(), 0);
  Release(kOnButton);
  Frames();
  EXPECT_EQ(LogTexts(LogLevel::kException), std::vector<std::string>{});
}

TEST_F(ButtonTest, SelectionMovesToTheButtonPressedLast) {
  engine::Image* otherImage = MakeImage("other", &canvas->GetNode(), {0, 300}, 100);
  auto* other = otherImage->GetNode().AddComponent<GameButton>();
  Frames();
  Tap(kOnButton);
  EXPECT_EQ(Events().Selected(), &button->GetNode());
  // The second button sits 300 units from the centre point (360, 640), and 640 + 300 = 940.
  Tap({360, 940});
  EXPECT_EQ(Events().Selected(), &other->GetNode());
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::kNormal);
  EXPECT_EQ(other->CurrentSelectionState(), SelectionState::kSelected);

  // A switched-off button takes no selection, but a press on it still drops the old one.
  button->SetInteractable(false);
  Tap(kOnButton);
  EXPECT_EQ(Events().Selected(), nullptr);
  EXPECT_EQ(other->CurrentSelectionState(), SelectionState::kNormal);
}

// A component on the button's own node tries to select another node while the button's selection
// is still being announced. The inner call is refused with one warning, so the selection cannot
// change underneath the handlers still being told about it.
TEST_F(ButtonTest, SelectingFromInsideASelectionIsRefused) {
  struct Grabby : engine::Component, engine::ISelectHandler {
    engine::Node* steal = nullptr;
    void OnSelect() override { GetEngine().Get<engine::EventSystem>().SetSelected(steal); }
  };
  auto* grabby = image->GetNode().AddComponent<Grabby>();
  grabby->steal = &canvas->GetNode();
  Frames();
  Tap(kOnButton);
  EXPECT_EQ(Events().Selected(), &button->GetNode());
  EXPECT_EQ(LogTexts(LogLevel::kWarning).size(), 1u);
}

TEST_F(ButtonTest, ListenersChangedDuringAClickAreSafe) {
  using engine::ClickEvent;
  // Each case is clicked twice: the first trace shows what a change does to the click under way,
  // the second what it leaves for the next one.
  struct Case {
    const char* name;
    // Adds the listeners; `calls` collects which ran.
    std::function<void(ClickEvent&, Trace& calls)> wire;
    Trace firstClick, secondClick;
  };
  const Case cases[] = {
      {"a listener removes itself",
       [](ClickEvent& e, Trace& calls) {
         // The id is known only after AddListener returns, but the lambda needs it when it runs. A
         // shared holder captured by value can be filled in afterwards and outlives this setup
         // function.
         auto id = std::make_shared<ClickEvent::ListenerId>();
         *id = e.AddListener([&e, &calls, id] {
           calls.push_back("one");
           e.RemoveListener(*id);
         });
         e.AddListener([&calls] { calls.push_back("two"); });
       },
       {"one", "two"},
       {"two"}},
      {"a listener removes a later one",
       [](ClickEvent& e, Trace& calls) {
         // The holder is needed here because the listener to be removed is added after the one
         // that removes it. Removed before its turn, it no longer runs, even in the click already
         // under way.
         auto later = std::make_shared<ClickEvent::ListenerId>();
         e.AddListener([&e, &calls, later] {
           calls.push_back("one");
           e.RemoveListener(*later);
         });
         *later = e.AddListener([&calls] { calls.push_back("two"); });
       },
       {"one"},
       {"one"}},
      {"a listener removes an earlier one",
       [](ClickEvent& e, Trace& calls) {
         // Here the id exists before the second lambda is made, so a plain copy is enough. The
         // first listener has already run, so its removal shows only at the second click.
         const auto first = e.AddListener([&calls] { calls.push_back("one"); });
         e.AddListener([&e, &calls, first] {
           calls.push_back("two");
           e.RemoveListener(first);
         });
       },
       {"one", "two"},
       {"two"}},
      {"a listener adds one: it runs from the next click",
       [](ClickEvent& e, Trace& calls) {
         // Shared so that the flag outlives this setup function. It keeps the second click from
         // adding another twenty listeners.
         auto added = std::make_shared<bool>(false);
         e.AddListener([&e, &calls, added] {
           calls.push_back("one");
           if (*added) return;
           *added = true;
           for (int i = 0; i < 20; ++i) {  // enough to move the list's storage
             e.AddListener([&calls, i] {
               // Only the first of the twenty writes to the trace, which keeps the expected result
               // to a single new entry.
               if (i == 0) calls.push_back("new");
             });
           }
         });
         e.AddListener([&calls] { calls.push_back("two"); });
       },
       {"one", "two"},
       {"one", "two", "new"}},
      {"a listener removes everything",
       [](ClickEvent& e, Trace& calls) {
         e.AddListener([&e, &calls] {
           calls.push_back("one");
           // Removing everything also cancels the listeners that have not had their turn, so "two"
           // is missing from the first click as well as the second.
           e.RemoveAllListeners();
         });
         e.AddListener([&calls] { calls.push_back("two"); });
       },
       {"one"},
       {}},
      {"a listener removes everything and adds one",
       [](ClickEvent& e, Trace& calls) {
         e.AddListener([&e, &calls] {
           calls.push_back("one");
           e.RemoveAllListeners();
           // This runs after the lambda has removed itself and still uses its captures, so the
           // event must keep a listener's callable alive until it returns. The one added here
           // waits for the next click.
           e.AddListener([&calls] { calls.push_back("fresh"); });
         });
       },
       {"one"},
       {"fresh"}},
      {"a failing listener is logged and the next still runs",
       [](ClickEvent& e, Trace& calls) {
         // A throwing listener is not removed: it runs and fails again on the second click.
         e.AddListener([&calls] {
           calls.push_back("one");
           throw std::runtime_error("listener failed");
         });
         e.AddListener([&calls] { calls.push_back("two"); });
       },
       {"one", "two"},
       {"one", "two"}},
  };
  Frames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old listeners refer to the previous iteration's calls, which no longer exists, so they
    // must go before the next tap. On the first round this also drops the click counter from
    // SetUp.
    button->onClick.RemoveAllListeners();
    Trace calls;
    c.wire(button->onClick, calls);
    Tap(kOnButton);
    EXPECT_EQ(calls, c.firstClick);
    calls.clear();
    Tap(kOnButton);
    EXPECT_EQ(calls, c.secondClick);
  }
  // Both come from the throwing listener, one for each click, so none of the other cases raised an
  // exception.
  EXPECT_EQ(LogTexts(LogLevel::kException).size(), 2u);
}

TEST_F(ButtonTest, ListenerIdsAndRefusals) {
  engine::ClickEvent& e = button->onClick;
  e.RemoveAllListeners();
  // An empty function, a null target and an empty method name are each refused with id 0, which is
  // never handed to a real listener. The count of 1 below shows that the refused ones were not
  // stored either.
  EXPECT_EQ(e.AddListener(std::function<void()>{}), 0u);
  EXPECT_EQ(e.AddListener(engine::Ref<engine::Component>{}, "OnBtnOk"), 0u);
  EXPECT_EQ(e.AddListener(engine::Ref<engine::Component>(button), ""), 0u);
  const auto id = e.AddListener([] {});
  EXPECT_NE(id, 0u);
  EXPECT_EQ(e.ListenerCount(), 1);
  EXPECT_TRUE(e.RemoveListener(id));
  // An id works once: removing it again, or removing 0, reports false and changes nothing.
  EXPECT_FALSE(e.RemoveListener(id));
  EXPECT_FALSE(e.RemoveListener(0));
  EXPECT_EQ(e.ListenerCount(), 0);
}

/// Takes the messages of a button's click listeners.
class Dialog : public engine::Component {
 public:
  int ok = 0;
  bool OnMessage(std::string_view method, std::string_view) override {
    // Returning false says that the method is not known here, which is what turns the OnBtnMissing
    // listener into a logged error.
    if (method != "OnBtnOk") return false;
    ++ok;
    return true;
  }
};

// A message listener holds a target and a method name, so its target can be switched to the
// matching component in the copy. A plain function cannot be redirected that way and is left out,
// so two of the three listeners arrive.
TEST_F(ButtonTest, CopiesKeepMessageListenersPointedAtTheCopy) {
  engine::Node* layout = scene.CreateTemplate("layDialog");
  auto* dialog = layout->AddComponent<Dialog>();
  engine::RectTransform* rect = MakeRect("btnOk", layout, Centred({200, 200}));
  rect->GetNode().AddComponent<engine::Image>();
  auto* templateButton = rect->GetNode().AddComponent<Button>();
  templateButton->onClick.AddListener(engine::Ref<engine::Component>(dialog), "OnBtnOk");
  templateButton->onClick.AddListener(engine::Ref<engine::Component>(dialog), "OnBtnMissing");
  templateButton->onClick.AddListener([] { FAIL() << "calls are not copied"; });

  // The fixture's button covers the same point, so it is hidden to let the tap reach the copy.
  image->GetNode().SetActive(false);
  engine::Node* copy = scene.Instantiate(*layout, &canvas->GetNode());
  auto* copiedDialog = copy->GetComponent<Dialog>();
  EXPECT_EQ(copy->FindChild("btnOk")->GetComponent<Button>()->onClick.ListenerCount(), 2);
  Frames();
  Tap(kOnButton);
  // The dialog inside the copy gets the message and the template's own dialog gets none, although
  // the listener was set up with the template's.
  EXPECT_EQ(copiedDialog->ok, 1);
  EXPECT_EQ(dialog->ok, 0);
  const auto errors = LogTexts(LogLevel::kError);
  // The missing method is reported once and by name, while the listener before it has done its
  // work.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnBtnMissing"), std::string::npos);
}

}  // namespace
}  // namespace ui_test
