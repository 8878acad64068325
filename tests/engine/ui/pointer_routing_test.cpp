// Pointer event routing: press, drag and release reach the handlers that took the press wherever
// the pointer goes, a click needs the release over the same node, handlers bubble up the tree,
// failures are logged without stopping the dispatch, and targets destroyed or hidden in the middle
// of a gesture are left alone. Driven frame by frame through engine::Input, as a player's events
// arrive.
#include <stdexcept>
#include <string>

#include "ui_support.h"

namespace ui_test {
namespace {

using engine::LogLevel;
using engine::Node;
using engine::PointerEventData;
using engine::Vec2;

// The centre of a, which spans x 210..310; b spans 410..510. The gap between them and kEmpty are
// over nothing.
constexpr Vec2 kOnA{260, 640};
constexpr Vec2 kOnB{460, 640};
constexpr Vec2 kEmpty{100, 100};

class PointerRouting : public UiTest {
 public:
  // Two 100x100 targets side by side on one canvas: a around (260, 640), b around (460, 640).
  // a lies in a plain holder node at the canvas's centre.
  void SetUp() override {
    Events();
    canvas = MakeCanvas("canvas");
    holder = scene.CreateNode("holder", &canvas->GetNode());
    a = MakeImage("a", holder, {-100, 0});
    b = MakeImage("b", &canvas->GetNode(), {100, 0});
    // Both recorders write to the same trace, so the order of events across the two nodes can be
    // checked as well as the order on each.
    ra = a->GetNode().AddComponent<Recorder>(trace, "a");
    rb = b->GetNode().AddComponent<Recorder>(trace, "b");
  }

  /// Pushes one pointer event and runs the frame that delivers it.
  void Step(engine::PointerPhase phase, Vec2 p, int id = 0) {
    // One event per frame. Tests that need several events within one frame call Push repeatedly
    // and Frames once.
    Push(phase, p, id);
    Frames();
  }

  engine::Canvas* canvas = nullptr;
  Node* holder = nullptr;
  engine::Image* a = nullptr;
  engine::Image* b = nullptr;
  Recorder* ra = nullptr;
  Recorder* rb = nullptr;
};

using engine::PointerPhase;

// The press decides who gets the rest of the gesture. Later positions matter only for the click,
// which needs the release to be over the node that took the press.
TEST_F(PointerRouting, GesturesReachThePressTakerWhereverThePointerGoes) {
  struct Case {
    const char* name;
    std::vector<std::pair<PointerPhase, Vec2>> gesture;
    Trace expected;
  };
  const PointerPhase press = PointerPhase::kPress, drag = PointerPhase::kDrag,
                     release = PointerPhase::kRelease;
  // The first drag event yields both BeginDrag and Drag, later ones only Drag. A release yields
  // Up, then Click if it is over the same node, then EndDrag if a drag had begun. Five units of
  // movement are enough to begin one.
  const Case cases[] = {
      {"tap", {{press, kOnA}, {release, kOnA}}, {"a.Down", "a.Up", "a.Click"}},
      {"drag within the target clicks on release",
       {{press, kOnA}, {drag, kOnA + Vec2{5, 0}}, {drag, kOnA + Vec2{10, 0}}, {release, kOnA}},
       {"a.Down", "a.BeginDrag", "a.Drag", "a.Drag", "a.Up", "a.Click", "a.EndDrag"}},
      {"leaving the target: drags and the release still reach it, no click",
       {{press, kOnA}, {drag, kOnB}, {drag, kEmpty}, {release, kOnB}},
       {"a.Down", "a.BeginDrag", "a.Drag", "a.Drag", "a.Up", "a.EndDrag"}},
      {"release over nothing: no click", {{press, kOnA}, {release, kEmpty}}, {"a.Down", "a.Up"}},
      {"leaving and coming back clicks",
       {{press, kOnA}, {drag, kEmpty}, {release, kOnA}},
       {"a.Down", "a.BeginDrag", "a.Drag", "a.Up", "a.Click", "a.EndDrag"}},
      {"a press on nothing reaches nobody, not even the release over a target",
       {{press, kEmpty}, {drag, kOnA}, {release, kOnA}},
       {}},
      {"a drag or release without a press is ignored", {{drag, kOnA}, {release, kOnA}}, {}},
      {"a second press without a release ends the first without a click",
       {{press, kOnA}, {press, kOnB}, {release, kOnB}},
       {"a.Down", "a.Up", "b.Down", "b.Up", "b.Click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    for (const auto& [phase, p] : c.gesture) Step(phase, p);
    // Enter and Exit entries are left out here, as they follow the pointer and not the press; a
    // test of their own covers them.
    EXPECT_EQ(WithoutHover(trace), c.expected);
    Step(PointerPhase::kRelease, kEmpty);  // leave no press behind for the next case
  }
}

TEST_F(PointerRouting, EventDataCarriesPositionsAndTheTakers) {
  Step(PointerPhase::kPress, kOnA);
  Step(PointerPhase::kDrag, {270, 650});
  Step(PointerPhase::kDrag, {300, 600});
  // x 320 is just past a's right edge at 310, so this release has no hit and brings no click.
  Step(PointerPhase::kRelease, {320, 600});
  // An ASSERT, because the loops below pair the recorded events with the six expected rows by
  // index.
  ASSERT_EQ(WithoutHover(trace),
            (Trace{"a.Down", "a.BeginDrag", "a.Drag", "a.Drag", "a.Up", "a.EndDrag"}));
  std::vector<PointerEventData> seen;
  // trace[i] and ra->seen[i] belong together only because a's recorder is the sole writer in this
  // test: the pointer never comes near b. A second writer would shift the indices.
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (!trace[i].ends_with("Enter") && !trace[i].ends_with("Exit")) seen.push_back(ra->seen[i]);
  }
  struct Expect {
    // delta is the movement since the pointer's previous event, not since the press: from (270,
    // 650) to (300, 600) it is (30, -50).
    Vec2 position, delta;
    bool dragging;
  };
  // Handlers called for the same event see the same data, hence the equal pairs: BeginDrag with
  // Drag, and Up with EndDrag. dragging is still true during Up, so a handler can tell a tap from
  // the end of a drag.
  const Expect expected[] = {
      {kOnA, {0, 0}, false},         {{270, 650}, {10, 10}, true}, {{270, 650}, {10, 10}, true},
      {{300, 600}, {30, -50}, true}, {{320, 600}, {20, 0}, true},  {{320, 600}, {20, 0}, true},
  };
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(trace[i]);
    EXPECT_EQ(seen[i].position, expected[i].position);
    EXPECT_EQ(seen[i].delta, expected[i].delta);
    EXPECT_EQ(seen[i].dragging, expected[i].dragging);
    EXPECT_EQ(seen[i].pressPosition, kOnA);
    EXPECT_EQ(seen[i].pointerId, 0);
    EXPECT_FALSE(seen[i].IsMouse());
    EXPECT_EQ(seen[i].pointerPress.Get(), &a->GetNode());
    // Checked for Down too: the node that will get the drag is already chosen at the press, before
    // anything moves.
    EXPECT_EQ(seen[i].pointerDrag.Get(), &a->GetNode());
  }
  EXPECT_EQ(seen.back().hit.Get(), nullptr) << "released over nothing";
}

TEST_F(PointerRouting, HandlersBubbleUpToTheNearestAndCanSplitTheGesture) {
  // A label over a, without handlers: its events go to a, the nearest handler above it.
  engine::Image* label = MakeImage("a.label", &a->GetNode(), {}, 40);
  Node* grandparent = &canvas->GetNode();
  // The canvas node now has a handler for each event as well. Were events sent to all handlers up
  // the tree, its entries would show in the trace.
  grandparent->AddComponent<Recorder>(trace, "canvas");
  Step(PointerPhase::kPress, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  EXPECT_EQ(WithoutHover(trace), (Trace{"a.Down", "a.Up", "a.Click"}))
      << "only the nearest handler, not the canvas above it";

  // A drag-only handler above a press-only one: the drag goes up, the press stays.
  struct PressOnly : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler {
    // Keeps only a pointer to the test's trace, which must outlive the component.
    explicit PressOnly(Trace& t) : trace(&t) {}
    void OnPointerDown(const PointerEventData&) override { trace->push_back("label.Down"); }
    void OnPointerUp(const PointerEventData&) override { trace->push_back("label.Up"); }
    Trace* trace;
  };
  label->GetNode().AddComponent<PressOnly>(trace);
  // With a's recorder disabled, the search for a drag handler goes past a and reaches the canvas,
  // while the label's own PressOnly takes the press.
  ra->SetEnabled(false);
  trace.clear();
  Step(PointerPhase::kPress, kOnA);
  Step(PointerPhase::kDrag, kOnB);
  // The release is over the label again, yet there is no click: PressOnly handles none, and the
  // canvas, which could, did not take the press.
  Step(PointerPhase::kRelease, kOnA);
  EXPECT_EQ(WithoutHover(trace),
            (Trace{"label.Down", "canvas.BeginDrag", "canvas.Drag", "label.Up", "canvas.EndDrag"}))
      << "a disabled handler is passed over; no click handler takes part below the canvas";
}

TEST_F(PointerRouting, ClickOnlyHandlerTakesThePress) {
  // Has no press handler at all, so it shows who counts as taking a press when only a click is
  // handled.
  struct ClickOnly : engine::Component, engine::IPointerClickHandler {
    explicit ClickOnly(Trace& t) : trace(&t) {}
    void OnPointerClick(const PointerEventData& e) override {
      trace->push_back("label.Click");
      // Keeps the node the event names as the press taker, for the check after the second gesture.
      press = e.pointerPress.Get();
    }
    Trace* trace;
    Node* press = nullptr;
  };
  engine::Image* label = MakeImage("a.label", &a->GetNode(), {}, 40);
  auto* clickOnly = label->GetNode().AddComponent<ClickOnly>(trace);
  Step(PointerPhase::kPress, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  // a's press handler is nearer by the tree walk for presses, but the label's own click handler is
  // nearer for the release; the click goes to the node that took the press only.
  EXPECT_EQ(WithoutHover(trace), (Trace{"a.Down", "a.Up"}));

  // Now no press handler is left above the label, so the nearest click handler, the label's own,
  // takes the press, and the release over it clicks.
  ra->SetEnabled(false);
  trace.clear();
  Step(PointerPhase::kPress, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  EXPECT_EQ(WithoutHover(trace), (Trace{"label.Click"}));
  EXPECT_EQ(clickOnly->press, &label->GetNode());
}

TEST_F(PointerRouting, FailingHandlersAreLoggedAndTheDispatchGoesOn) {
  // The trace still holds a.Down although this throws, so the recorder writes its entry before it
  // runs the hook.
  ra->onDown = [](const PointerEventData&) { throw std::runtime_error("down failed"); };
  ra->onDrag = [](const PointerEventData&) { throw std::logic_error("drag failed"); };
  // A second recorder on the same node gets each event after the first. Its entries show that an
  // exception in one component does not keep the event from the next.
  a->GetNode().AddComponent<Recorder>(trace, "a2");
  Step(PointerPhase::kPress, kOnA);
  // The point is the same as at the press: a drag event begins a drag even without movement.
  Step(PointerPhase::kDrag, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  EXPECT_EQ(WithoutHover(trace),
            (Trace{"a.Down", "a2.Down", "a.BeginDrag", "a2.BeginDrag", "a.Drag", "a2.Drag", "a.Up",
                   "a2.Up", "a.Click", "a2.Click", "a.EndDrag", "a2.EndDrag"}));
  const auto exceptions = LogTexts(LogLevel::kException);
  // One press and one drag event give one exception each; BeginDrag does not run onDrag. This is
  // an ASSERT because the two entries are read by index below.
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_NE(exceptions[0].find("down failed"), std::string::npos);
  EXPECT_NE(exceptions[1].find("drag failed"), std::string::npos);
}

// After the change the pointer still goes on over the old place of a. Neither the drag nor the
// release may reach a, not even as a closing Up or EndDrag.
TEST_F(PointerRouting, TargetsDestroyedOrHiddenMidGestureGetNothing) {
  struct Case {
    const char* name;
    std::function<void(PointerRouting&)> change;
  };
  const Case cases[] = {
      {"destroyed between frames", [](PointerRouting& t) { t.scene.Destroy(t.a->GetNode()); }},
      {"its handler destroyed", [](PointerRouting& t) { t.scene.Destroy(*t.ra); }},
      {"deactivated", [](PointerRouting& t) { t.a->GetNode().SetActive(false); }},
      {"its parent deactivated", [](PointerRouting& t) { t.holder->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = scene.RootCount() - 1; i >= 0; --i) scene.Destroy(*scene.Root(i));
    // Ends the frame so that the old nodes are gone before SetUp builds new ones.
    Frames();
    SetUp();
    trace.clear();
    Step(PointerPhase::kPress, kOnA);
    // A drag is already under way when the change comes, so the press taker and the drag taker are
    // both set and both have to be dropped.
    Step(PointerPhase::kDrag, kOnA + Vec2{5, 5});
    c.change(*this);
    Frames();  // end-of-frame destruction
    Step(PointerPhase::kDrag, kOnA);
    Step(PointerPhase::kRelease, kOnA);
    EXPECT_EQ(WithoutHover(trace), (Trace{"a.Down", "a.BeginDrag", "a.Drag"}));
    // The next gesture works as usual.
    trace.clear();
    // Uses b, since a no longer exists in the first case. A click on it shows that the broken
    // gesture left no state behind for this pointer.
    Step(PointerPhase::kPress, kOnB);
    Step(PointerPhase::kRelease, kOnB);
    EXPECT_EQ(WithoutHover(trace), (Trace{"b.Down", "b.Up", "b.Click"}));
  }
}

TEST_F(PointerRouting, HandlerDestroyingItsOwnNodeInTheDragIsSafe) {
  // Runs for both drags of the same frame, so Destroy is called twice on a node that is still
  // waiting to go.
  ra->onDrag = [this](const PointerEventData&) { scene.Destroy(a->GetNode()); };
  Step(PointerPhase::kPress, kOnA);
  Push(PointerPhase::kDrag, kOnA);
  Push(PointerPhase::kDrag, kOnB);  // same frame: the node is still there until the frame ends
  Frames();
  // By now the frame has ended and the node is gone. This drag and the release find no taker, so
  // the trace ends without an Up or EndDrag.
  Step(PointerPhase::kDrag, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  EXPECT_EQ(WithoutHover(trace), (Trace{"a.Down", "a.BeginDrag", "a.Drag", "a.Drag"}));
  EXPECT_EQ(HitAt(kOnA), "");
}

TEST_F(PointerRouting, FingersAreIndependent) {
  // A start value that neither finger uses, so a click that never came cannot pass for one by
  // finger 0 or 1.
  int clickedBy = -2;
  rb->onClick = [&](const PointerEventData& e) { clickedBy = e.pointerId; };
  Push(PointerPhase::kPress, kOnA, 0);
  Push(PointerPhase::kPress, kOnB, 1);
  Frames();
  EXPECT_TRUE(Events().IsPointerDown(0));
  EXPECT_TRUE(Events().IsPointerDown(1));
  // Finger 0 moves over b while finger 1 holds it. The drag still goes to a, because each pointer
  // keeps its own press and drag takers.
  Push(PointerPhase::kDrag, kOnB, 0);
  Push(PointerPhase::kRelease, kOnB, 1);
  Frames();
  // Finger 0 is back over a, so it clicks there, although the other finger has clicked b in the
  // meantime.
  Step(PointerPhase::kRelease, kOnA, 0);
  EXPECT_EQ(WithoutHover(trace), (Trace{"a.Down", "b.Down", "a.BeginDrag", "a.Drag", "b.Up",
                                        "b.Click", "a.Up", "a.Click", "a.EndDrag"}));
  EXPECT_FALSE(Events().IsPointerDown(0));
  EXPECT_EQ(clickedBy, 1);
}

TEST_F(PointerRouting, EnterAndExitFollowFingersWhileDownAndTheMouseAlways) {
  // A finger is over things only while it touches.
  Step(PointerPhase::kPress, kOnA);
  // Hover changes come before the drag in the same event: a.Exit and b.Enter stand ahead of
  // a.BeginDrag. In the same way a.Enter comes before a.Down.
  Step(PointerPhase::kDrag, kOnB);
  Step(PointerPhase::kRelease, kOnB);
  EXPECT_EQ(trace, (Trace{"a.Enter", "a.Down", "a.Exit", "b.Enter", "a.BeginDrag", "a.Drag", "a.Up",
                          "a.EndDrag", "b.Exit"}));

  // The mouse hovers, and stays over what it released on.
  trace.clear();
  InputState().PushHover(kOnA);
  Frames();
  // Still over a, so this brings no second Enter: only a change of the node under the pointer
  // counts.
  InputState().PushHover(kOnA + Vec2{1, 1});
  Frames();
  // The mouse's id tells this press from a finger's. After the release below no a.Exit follows
  // until the mouse moves to b, where a finger would have left at once.
  Step(PointerPhase::kPress, kOnA, engine::kMousePointerId);
  Step(PointerPhase::kRelease, kOnA, engine::kMousePointerId);
  InputState().PushHover(kOnB);
  Frames();
  EXPECT_EQ(trace, (Trace{"a.Enter", "a.Down", "a.Up", "a.Click", "a.Exit", "b.Enter"}));
  EXPECT_TRUE(ra->seen.back().IsMouse());

  // Something appearing under a still mouse is entered.
  trace.clear();
  // 300 units around (460, 640), so it covers x 310..610 with the mouse inside, and as the later
  // sibling it lies above b.
  engine::Image* cover = MakeImage("cover", &canvas->GetNode(), {100, 0}, 300);
  cover->GetNode().AddComponent<Recorder>(trace, "cover");
  // No event is pushed for this frame, so what is under the mouse must be looked up again even
  // when it rests.
  Frames();
  EXPECT_EQ(trace, (Trace{"b.Exit", "cover.Enter"}));
}

TEST_F(PointerRouting, UiBlocksTheWorldAndTheWorldGetsTheRest) {
  struct World : engine::PointerRaycaster {
    // Null until the ground node is made below; once set, it is the answer for every point, so
    // that only the UI can keep a press from the ground.
    Node* node = nullptr;
    Node* Raycast(Vec2) override { return node; }
  } world;
  // Not under a canvas, so the UI's hit test does not find it; it can be hit through the raycaster
  // alone.
  Node* ground = scene.CreateNode("ground");
  ground->AddComponent<Recorder>(trace, "ground");
  world.node = ground;
  Events().AddRaycaster(&world);
  Step(PointerPhase::kPress, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  Step(PointerPhase::kPress, kEmpty);
  // The drag passes over a, but the ground took the press and keeps the gesture. The release over
  // a then brings Up and EndDrag to the ground, and no click to either.
  Step(PointerPhase::kDrag, kOnA);
  Step(PointerPhase::kRelease, kOnA);
  // world is a local registered by address, so it has to be taken out before the test returns.
  Events().RemoveRaycaster(&world);
  EXPECT_EQ(WithoutHover(trace),
            (Trace{"a.Down", "a.Up", "a.Click", "ground.Down", "ground.BeginDrag", "ground.Drag",
                   "ground.Up", "ground.EndDrag"}));
}

TEST_F(PointerRouting, EventsArriveInTheInputStepBeforeUpdates) {
  struct Probe : engine::Component {
    explicit Probe(Trace& t) : trace(&t) {}
    // Writes to the same trace as the recorders, which makes its place among the pointer events
    // visible.
    void Update() override { trace->push_back("Update"); }
    Trace* trace;
  };
  scene.CreateNode("probe")->AddComponent<Probe>(trace);
  // One frame with the probe in place runs first and is then cleared from the trace, so the
  // checked frame is an ordinary one.
  Frames();
  trace.clear();
  // Only queues the press; it is delivered by the single frame below, so the trace shows the order
  // within that one frame.
  Press(kOnA);
  Frames();
  EXPECT_EQ(WithoutHover(trace), (Trace{"a.Down", "Update"}));
}

}  // namespace
}  // namespace ui_test
