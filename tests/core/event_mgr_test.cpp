// The event bus: listeners in order of addition, removal by a fresh but equal callback, the
// signature checks with their fixed messages, keys by type and value, changes made during a
// broadcast, failures reaching the frame loop, and listeners of destroyed objects and engines.
#include "core/event_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::EngineFixture;
using EventType = EventMgr::EventType;
using Trace = std::vector<std::string>;

/// A listener component: each operation writes "<tag>.<operation>" and runs the hook, if any.
class Listener final : public engine::Component {
 public:
  // Keeps a pointer to the trace, so several listeners can write to one list and their order
  // relative to each other can be compared.
  Listener(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}

  // Runs inside the operation, which lets a test change the listeners or broadcast again while a
  // broadcast is under way.
  std::function<void()> hook;

  void OnEvent() { Record("OnEvent"); }
  void OnOther() { Record("OnOther"); }
  void OnFlag(bool value) { Record(value ? "OnFlag(true)" : "OnFlag(false)"); }
  void OnPair(int number, const std::string& text) {
    Record("OnPair(" + std::to_string(number) + "," + text + ")");
  }

  // Builds a new callback on each call. Removal with a->Event() therefore works only because
  // callbacks compare equal by object and operation, not by identity.
  Callback<> Event() { return {this, &Listener::OnEvent}; }
  Callback<> Other() { return {this, &Listener::OnOther}; }
  Callback<bool> Flag() { return {this, &Listener::OnFlag}; }

 private:
  void Record(const std::string& operation) {
    trace_->push_back(tag_ + "." + operation);
    // Runs after the entry is written, so anything a nested broadcast records comes later in the
    // trace than the listener that started it.
    if (hook) hook();
  }

  Trace* trace_;
  std::string tag_;
};

/// A ball's trail listener: added when created, removed when destroyed.
class TrailBall final : public engine::Component {
 public:
  explicit TrailBall(Trace& trace) : trace_(&trace) {}
  // Adds by default; the same call with false, as in OnDestroy, removes. The callback is built
  // anew both times, so the removal depends on the two being equal.
  void Awake() override { EventMgr::ARTrailEnable({this, &TrailBall::SwitchTrail}); }
  void OnDestroy() override { EventMgr::ARTrailEnable({this, &TrailBall::SwitchTrail}, false); }
  void SwitchTrail(bool enabled) {
    trace_->push_back(GetNode().Name() + (enabled ? ".on" : ".off"));
  }

 private:
  Trace* trace_;
};

/// Listeners that are not engine objects (held by pointer) and free functions.
struct PlainListener {
  // Set by the creator, who must also remove the callback before this object dies, since the bus
  // is given only a plain pointer.
  Trace* trace;
  void OnEvent() { trace->push_back("plain.OnEvent"); }
};

// Free functions have no object to hold a trace, so the fixture points this at its own trace while
// a test runs and resets it at the end.
Trace* gFreeTrace = nullptr;
void FreeEvent() {
  gFreeTrace->push_back("free.FreeEvent");
}
void OtherFreeEvent() {
  gFreeTrace->push_back("free.OtherFreeEvent");
}

class EventMgrTest : public EngineFixture {
 protected:
  EventMgrTest() { gFreeTrace = &trace; }
  ~EventMgrTest() override { gFreeTrace = nullptr; }

  // Uses the tag both as the node's name and as the prefix of the trace entries.
  Listener* MakeListener(const std::string& tag) {
    return MakeNode(tag)->AddComponent<Listener>(trace, tag);
  }

  /// The trace of one broadcast of `et`.
  Trace BroadcastOf(EventType et) {
    // Clears only before the broadcast. A test that then broadcasts in another way has to clear
    // the trace itself.
    trace.clear();
    EventMgr::Broadcast(et);
    return trace;
  }

  Trace trace;
};

/// Runs `action` and returns the message of the EventError it raises (nullopt when none).
std::optional<std::string> FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EventError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// --- order, duplicates and removal -----------------------------------------------------------

TEST_F(EventMgrTest, CallsListenersInOrderOfAdditionAndOncePerAddition) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  EventMgr::ARNormal(EventType::DlgShow, a->Event());
  EventMgr::ARNormal(EventType::DlgShow, b->Event());
  EventMgr::ARNormal(EventType::DlgShow, a->Event());

  // The extra parentheses stop the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(BroadcastOf(EventType::DlgShow), (Trace{"a.OnEvent", "b.OnEvent", "a.OnEvent"}));
  EXPECT_EQ(BroadcastOf(EventType::DlgDismiss), Trace{});

  // One removal takes the most recently added occurrence away and leaves the other.
  EventMgr::ARNormal(EventType::DlgShow, a->Event(), false);
  // From a, b, a the last a is removed, leaving a, b. Removing the first one instead would have
  // left b, a.
  EXPECT_EQ(BroadcastOf(EventType::DlgShow), (Trace{"a.OnEvent", "b.OnEvent"}));
  EXPECT_EQ(EventMgr::ListenerCount(EventType::DlgShow), 2);
}

TEST_F(EventMgrTest, RemovingTheLastListenerRemovesTheKey) {
  Listener* a = MakeListener("a");
  EventMgr::ARNormal(EventType::DotReset, a->Event());
  EventMgr::ARNormal(EventType::DotReset, a->Event(), false);

  EXPECT_EQ(EventMgr::ListenerCount(EventType::DotReset), 0);
  // The first removal took the key away with its last listener, so removing again is an error
  // about a missing key, not a silent no-op.
  EXPECT_EQ(FailureOf([&] { EventMgr::ARNormal(EventType::DotReset, a->Event(), false); }),
            "移除监听错误：没有事件码DotReset");
  EXPECT_EQ(BroadcastOf(EventType::DotReset), Trace{});
  // With the key gone the next listener may have any signature.
  EventMgr::AddListener(EventType::DotReset, a->Flag());
  // Works only if the old no-argument signature went with the key; otherwise the bool listener
  // would have been refused.
  EventMgr::Broadcast(EventType::DotReset, true);
  EXPECT_EQ(trace, Trace{"a.OnFlag(true)"});
}

// One removal tried on a list of four listeners: a component's OnEvent, another component's
// OnOther, a plain object's method and a free function.
struct RemoveCase {
  const char* name;
  // The callback removed, made afresh; `a` and `b` are listener components, `plain` a plain one.
  std::function<Callback<>(Listener& a, Listener& b, PlainListener& plain)> removed;
  // What a broadcast records after the removal. All four entries mean that the callback matched
  // nothing.
  Trace remaining;
};

void PrintTo(const RemoveCase& c, std::ostream* os) {
  *os << c.name;
}

class EventMgrRemoveTest : public EventMgrTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(EventMgrRemoveTest, RemovesOnlyACallbackOfTheSameObjectAndOperation) {
  const RemoveCase& c = GetParam();
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  PlainListener plain{&trace};
  EventMgr::ARNormal(EventType::TimePause, a->Event());
  EventMgr::ARNormal(EventType::TimePause, b->Other());
  EventMgr::ARNormal(EventType::TimePause, {&plain, &PlainListener::OnEvent});
  EventMgr::ARNormal(EventType::TimePause, {&FreeEvent});

  // No error is expected in any row, including those that match nothing: with the key present and
  // the signature right, removing an unknown callback is simply ignored.
  EXPECT_EQ(
      FailureOf([&] { EventMgr::ARNormal(EventType::TimePause, c.removed(*a, *b, plain), false); }),
      std::nullopt);
  EXPECT_EQ(BroadcastOf(EventType::TimePause), c.remaining);

  // The plain listener dies with this test; leave nothing of it behind.
  EventMgr::ARNormal(EventType::TimePause, {&plain, &PlainListener::OnEvent}, false);
  // One of these two may already have been removed by the case itself. Repeating the removal
  // raises nothing, because at least one component listener still holds the key.
  EventMgr::ARNormal(EventType::TimePause, {&FreeEvent}, false);
}

// The first three rows remove an equal callback of each kind. The last three differ in one
// respect, the operation, the object or the function, and so must leave the list untouched.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, EventMgrRemoveTest,
    ::testing::Values(
        RemoveCase{"FreshComponentCallback",
                   [](Listener& a, Listener&, PlainListener&) { return a.Event(); },
                   {"b.OnOther", "plain.OnEvent", "free.FreeEvent"}},
        RemoveCase{"FreshPlainObjectCallback",
                   [](Listener&, Listener&, PlainListener& p) {
                     return Callback<>(&p, &PlainListener::OnEvent);
                   },
                   {"a.OnEvent", "b.OnOther", "free.FreeEvent"}},
        RemoveCase{"FreshFreeFunctionCallback",
                   [](Listener&, Listener&, PlainListener&) { return Callback<>(&FreeEvent); },
                   {"a.OnEvent", "b.OnOther", "plain.OnEvent"}},
        RemoveCase{"SameObjectOtherOperation",
                   [](Listener& a, Listener&, PlainListener&) { return a.Other(); },
                   {"a.OnEvent", "b.OnOther", "plain.OnEvent", "free.FreeEvent"}},
        RemoveCase{"SameOperationOtherObject",
                   [](Listener&, Listener& b, PlainListener&) { return b.Event(); },
                   {"a.OnEvent", "b.OnOther", "plain.OnEvent", "free.FreeEvent"}},
        RemoveCase{"OtherFreeFunction",
                   [](Listener&, Listener&, PlainListener&) { return Callback<>(&OtherFreeEvent); },
                   {"a.OnEvent", "b.OnOther", "plain.OnEvent", "free.FreeEvent"}}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

// --- signature checks and their messages -----------------------------------------------------

struct FailureCase {
  // Becomes the last part of the test's name, so it has no spaces.
  const char* name;
  // Receives a listener that is already registered under both keys, and makes the one call that
  // should fail.
  std::function<void(Listener& a)> action;
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class EventMgrFailureTest : public EventMgrTest,
                            public ::testing::WithParamInterface<FailureCase> {};

// Every failure carries its fixed message and leaves the table as it was: TimePause keeps its
// no-argument listener and TrailEnable its one-argument listener.
TEST_P(EventMgrFailureTest, FailsWithItsMessageAndChangesNothing) {
  const FailureCase& c = GetParam();
  Listener* a = MakeListener("a");
  EventMgr::ARNormal(EventType::TimePause, a->Event());
  EventMgr::ARTrailEnable(a->Flag());

  // An action that raises nothing yields an empty optional, which does not equal the message, so a
  // missing failure is caught here too.
  EXPECT_EQ(FailureOf([&] { c.action(*a); }), c.message);

  // The counts show that nothing was added or removed, and the broadcasts after them show that the
  // original listeners still work with their own signatures.
  EXPECT_EQ(EventMgr::ListenerCount(EventType::TimePause), 1);
  EXPECT_EQ(EventMgr::ListenerCount(EventType::TrailEnable), 1);
  EXPECT_EQ(BroadcastOf(EventType::TimePause), Trace{"a.OnEvent"});
  // BroadcastOf left its entry in the trace, and BroadTrail below does not clear it.
  trace.clear();
  EventMgr::BroadTrail(false);
  EXPECT_EQ(trace, Trace{"a.OnFlag(false)"});
}

// The rows cover adding, removing and broadcasting with a signature other than the stored one, and
// removing under a key that has no listeners. Types must match exactly: broadcasting the int 1 to
// a bool listener is refused, not converted. A key that is an event type appears in the message by
// name, a plain number by its digits.
INSTANTIATE_TEST_SUITE_P(
    Signatures, EventMgrFailureTest,
    ::testing::Values(
        FailureCase{"AddOneArgumentUnderNoArgument",
                    [](Listener& a) { EventMgr::AddListener(EventType::TimePause, a.Flag()); },
                    "尝试为事件TimePause添加不同类型的委托，当前事件所对应的委托是Callback<>，"
                    "要添加的委托类型为Callback<bool>"},
        FailureCase{
            "AddNoArgumentUnderOneArgument",
            [](Listener& a) { EventMgr::ARNormal(EventType::TrailEnable, a.Event()); },
            "尝试为事件TrailEnable添加不同类型的委托，当前事件所对应的委托是Callback<bool>，"
            "要添加的委托类型为Callback<>"},
        FailureCase{
            "AddTwoArguments",
            [](Listener& a) {
              // OnPair takes its text by const reference, yet the message says Callback<int,
              // std::string>: the signature is formed from the bare types.
              EventMgr::AddListener(EventType::TrailEnable, Callback(&a, &Listener::OnPair));
            },
            "尝试为事件TrailEnable添加不同类型的委托，当前事件所对应的委托是Callback<bool>，"
            "要添加的委托类型为Callback<int, std::string>"},
        FailureCase{
            "RemoveOtherSignature",
            [](Listener& a) { EventMgr::ARNormal(EventType::TrailEnable, a.Event(), false); },
            "移除监听错误：尝试为事件TrailEnable移除不同类型的委托，当前委托类型为Callback<"
            "bool>，要移除的委托类型为Callback<>"},
        FailureCase{"RemoveFromKeyWithoutListeners",
                    [](Listener& a) { EventMgr::ARNormal(EventType::DotReset, a.Event(), false); },
                    "移除监听错误：没有事件码DotReset"},
        FailureCase{"RemoveUnderPlainNumberKey",
                    [](Listener& a) { EventMgr::RemoveListener(42, a.Event()); },
                    "移除监听错误：没有事件码42"},
        FailureCase{"BroadcastNoArgumentToOneArgument",
                    [](Listener&) { EventMgr::Broadcast(EventType::TrailEnable); },
                    "广播事件错误：事件TrailEnable对应委托具有不同的类型"},
        FailureCase{"BroadcastOneArgumentToNoArgument",
                    [](Listener&) { EventMgr::Broadcast(EventType::TimePause, true); },
                    "广播事件错误：事件TimePause对应委托具有不同的类型"},
        FailureCase{"BroadcastOtherArgumentType",
                    [](Listener&) { EventMgr::Broadcast(EventType::TrailEnable, 1); },
                    "广播事件错误：事件TrailEnable对应委托具有不同的类型"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Without listeners there is no stored signature to disagree with, so arguments of any kind are
// accepted and nothing happens.
TEST_F(EventMgrTest, BroadcastsWithoutListenersDoNothing) {
  EXPECT_EQ(FailureOf([] {
              EventMgr::BroadTrail(true);
              EventMgr::BroadDotReset();
              EventMgr::Broadcast(EventType::DotMountPrepare, 1, std::string("x"));
            }),
            std::nullopt);
}

// --- keys ------------------------------------------------------------------------------------

TEST_F(EventMgrTest, AnEventTypeAndAPlainNumberOfTheSameValueAreDifferentKeys) {
  Listener* a = MakeListener("a");
  EventMgr::ARNormal(EventType::DotReset, a->Event());
  // Were the two keys one, adding a bool listener beside the no-argument one would raise the
  // signature error.
  EventMgr::AddListener(5, a->Flag());  // another signature, no conflict

  EventMgr::Broadcast(5, true);
  EXPECT_EQ(trace, Trace{"a.OnFlag(true)"});
  EXPECT_EQ(BroadcastOf(EventType::DotReset), Trace{"a.OnEvent"});
  // One listener under each key: neither addition was counted for the other.
  EXPECT_EQ(EventMgr::ListenerCount(5), 1);
  EXPECT_EQ(EventMgr::ListenerCount(EventType::DotReset), 1);
}

TEST_F(EventMgrTest, PassesEveryArgumentOfAMultiArgumentBroadcast) {
  Listener* a = MakeListener("a");
  EventMgr::AddListener(EventType::DotMountPrepare, Callback(a, &Listener::OnPair));
  // Passes a std::string rather than a bare literal so that the argument types are those of the
  // listener, int and std::string.
  EventMgr::Broadcast(EventType::DotMountPrepare, 7, std::string("seven"));
  EXPECT_EQ(trace, Trace{"a.OnPair(7,seven)"});
}

// --- changes during a broadcast --------------------------------------------------------------

TEST_F(EventMgrTest, AListenerAddedDuringABroadcastIsCalledFromTheNextOne) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Listener* late = MakeListener("late");
  // late is added while a is being called, with b still to come. The running broadcast works on
  // the list as it was when it started.
  a->hook = [&] { EventMgr::ARNormal(EventType::TimeResume, late->Event()); };
  EventMgr::ARNormal(EventType::TimeResume, a->Event());
  EventMgr::ARNormal(EventType::TimeResume, b->Event());

  EXPECT_EQ(BroadcastOf(EventType::TimeResume), (Trace{"a.OnEvent", "b.OnEvent"}));
  // Without this, each further broadcast would add late once more.
  a->hook = nullptr;
  EXPECT_EQ(BroadcastOf(EventType::TimeResume), (Trace{"a.OnEvent", "b.OnEvent", "late.OnEvent"}));
}

TEST_F(EventMgrTest, AListenerRemovedDuringABroadcastIsStillCalledByIt) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  // a removes b and itself: the running broadcast still reaches both, and the key is gone after.
  a->hook = [&] {
    EventMgr::ARNormal(EventType::TimeResume, b->Event(), false);
    EventMgr::ARNormal(EventType::TimeResume, a->Event(), false);
  };
  EventMgr::ARNormal(EventType::TimeResume, a->Event());
  EventMgr::ARNormal(EventType::TimeResume, b->Event());

  // b is called although a has just removed it, so a listener must be ready for one more call
  // after its removal when that happens during a broadcast.
  EXPECT_EQ(BroadcastOf(EventType::TimeResume), (Trace{"a.OnEvent", "b.OnEvent"}));
  // The removals took effect at once in the table; only the running broadcast kept the old list.
  EXPECT_EQ(EventMgr::ListenerCount(EventType::TimeResume), 0);
  EXPECT_EQ(BroadcastOf(EventType::TimeResume), Trace{});
}

TEST_F(EventMgrTest, ABroadcastInsideABroadcastSeesTheChangesMadeBeforeIt) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Listener* c = MakeListener("c");
  bool first = true;
  // a swaps b for c and broadcasts again: that broadcast reaches a and c, the outer one goes on
  // over a and b as it began.
  a->hook = [&] {
    // Only the first call gets past this line. The nested broadcast calls a again, which would
    // otherwise repeat the swap and recurse.
    if (!std::exchange(first, false)) return;
    EventMgr::ARNormal(EventType::TimeResume, b->Event(), false);
    EventMgr::ARNormal(EventType::TimeResume, c->Event());
    EventMgr::Broadcast(EventType::TimeResume);
  };
  EventMgr::ARNormal(EventType::TimeResume, a->Event());
  EventMgr::ARNormal(EventType::TimeResume, b->Event());

  // The outer broadcast calls a, whose hook starts the nested one over a and c; once that has
  // finished, the outer one goes on to b, which is no longer registered.
  EXPECT_EQ(BroadcastOf(EventType::TimeResume),
            (Trace{"a.OnEvent", "a.OnEvent", "c.OnEvent", "b.OnEvent"}));
  // The hook does nothing by now, so this shows the plain state of the table after the swap.
  EXPECT_EQ(BroadcastOf(EventType::TimeResume), (Trace{"a.OnEvent", "c.OnEvent"}));
}

TEST_F(EventMgrTest, AListHeldByAnEndedBroadcastComesBackEmptyForAnotherKey) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  // The list this broadcast holds is replaced under it, and kept for reuse once it ends.
  a->hook = [&] {
    EventMgr::ARNormal(EventType::DlgShow, a->Event(), false);
    EventMgr::ARNormal(EventType::DlgShow, b->Event(), false);
  };
  EventMgr::ARNormal(EventType::DlgShow, a->Event());
  EventMgr::ARNormal(EventType::DlgShow, b->Event());
  EXPECT_EQ(BroadcastOf(EventType::DlgShow), (Trace{"a.OnEvent", "b.OnEvent"}));
  // The hook would otherwise run for a later call to a and try to remove listeners from a key that
  // is gone.
  a->hook = nullptr;

  // Another key, another signature: none of the old listeners comes with the reused list.
  EventMgr::ARTrailEnable(b->Flag());
  trace.clear();
  EventMgr::BroadTrail(true);
  // An entry from a or a second one from b would mean that the reused list still held old
  // listeners.
  EXPECT_EQ(trace, Trace{"b.OnFlag(true)"});
  EXPECT_EQ(EventMgr::ListenerCount(EventType::TrailEnable), 1);
  EXPECT_EQ(EventMgr::ListenerCount(EventType::DlgShow), 0);
  EXPECT_EQ(BroadcastOf(EventType::DlgShow), Trace{});
}

TEST_F(EventMgrTest, AFailingListenerStopsTheBroadcastAndReachesTheBroadcaster) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  // Sends no argument to a key whose listeners take a bool, so the inner broadcast raises
  // EventError inside a's call.
  a->hook = [] { EventMgr::Broadcast(EventType::TrailEnable); };  // a listener's own failure
  EventMgr::ARTrailEnable(a->Flag());
  EventMgr::ARTrailEnable(b->Flag());

  // The error leaves the listener, passes through the outer broadcast and reaches the code that
  // called BroadTrail.
  EXPECT_EQ(FailureOf([] { EventMgr::BroadTrail(true); }),
            "广播事件错误：事件TrailEnable对应委托具有不同的类型");
  // b was added after a and is not called, because the broadcast ended at the failure.
  EXPECT_EQ(trace, Trace{"a.OnFlag(true)"});
}

/// Broadcasts from its Update, as a game component would.
class Broadcaster final : public engine::Component {
 public:
  // Fails whenever TrailEnable has a bool listener, since no argument is passed.
  void Update() override { EventMgr::Broadcast(EventType::TrailEnable); }
};

TEST_F(EventMgrTest, AFailureInAComponentStepIsLoggedByTheFrameLoopAndTheFrameGoesOn) {
  Listener* a = MakeListener("a");
  EventMgr::ARTrailEnable(a->Flag());
  MakeNode("broadcaster")->AddComponent<Broadcaster>();

  engine.Frame(testing::kFrameSeconds);
  // A second frame shows that the failing component is still updated after its first exception.
  engine.Frame(testing::kFrameSeconds);

  int failures = 0;
  for (const engine::LogEntry& entry : engine.GetLog().Entries()) {
    // Skips entries of other levels, so ordinary log output does not disturb the count.
    if (entry.level != engine::LogLevel::kException) continue;
    // The text begins with the full type name of the exception, followed by its message.
    EXPECT_EQ(entry.text, "dribo::EventError: 广播事件错误：事件TrailEnable对应委托具有不同的类型");
    ++failures;
  }
  EXPECT_EQ(failures, 2);  // one per frame: the loop carried on
}

// --- listeners of destroyed objects ----------------------------------------------------------

TEST_F(EventMgrTest, ADestroyedBallRemovesOnlyItsOwnTrailListener) {
  engine::Node* first = MakeNode("first");
  first->AddComponent<TrailBall>(trace);
  MakeNode("second")->AddComponent<TrailBall>(trace);
  // TrailBall adds its listener in Awake, so the broadcast comes after a frame in which both balls
  // have been created.
  engine.Frame(testing::kFrameSeconds);  // their creation steps
  EventMgr::BroadTrail(true);
  EXPECT_EQ(trace, (Trace{"first.on", "second.on"}));

  engine.GetScene().Destroy(*first);
  // After this frame the destruction is complete and OnDestroy has removed the first ball's
  // listener.
  engine.Frame(testing::kFrameSeconds);
  trace.clear();
  EventMgr::BroadTrail(false);
  // Both balls registered the same operation, so the removal had to compare the object as well;
  // otherwise the second ball could have lost its listener.
  EXPECT_EQ(trace, Trace{"second.off"});
  EXPECT_EQ(EventMgr::ListenerCount(EventType::TrailEnable), 1);
}

TEST_F(EventMgrTest, AListenerWhoseComponentIsGoneDoesNothingUntilRemoved) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  // Taken while the component lives, because a must not be used to make a callback after it has
  // been destroyed.
  const Callback<> aEvent = a->Event();
  EventMgr::ARNormal(EventType::DlgDismiss, aEvent);
  EventMgr::ARNormal(EventType::DlgDismiss, b->Event());
  // Listener has no OnDestroy that removes its callback, unlike TrailBall, so the entry stays in
  // the table after the component is gone.
  engine.GetScene().Destroy(a->GetNode());
  engine.Frame(testing::kFrameSeconds);

  // The dead entry is passed over without an error and does not keep b from being called.
  EXPECT_EQ(BroadcastOf(EventType::DlgDismiss), Trace{"b.OnEvent"});
  // The callback kept from before still names the dead listener, so it can be removed.
  EventMgr::ARNormal(EventType::DlgDismiss, aEvent, false);
  // The count drops to b alone: the kept callback still matched its entry although its component
  // no longer exists.
  EXPECT_EQ(EventMgr::ListenerCount(EventType::DlgDismiss), 1);
}

TEST_F(EventMgrTest, TheEndOfAnEngineDropsTheListenersOfItsObjects) {
  Listener* kept = MakeListener("kept");
  EventMgr::ARNormal(EventType::TimePause, kept->Event());
  {
    // A second engine beside the fixture's one. The table of listeners is shared, so both engines'
    // listeners meet under the same key.
    engine::Engine other;
    other.GetLog().SetEcho(false);
    Trace otherTrace;
    auto* gone = other.GetScene().CreateNode("gone")->AddComponent<Listener>(otherTrace, "gone");
    EventMgr::ARNormal(EventType::TimePause, gone->Event());
    EventMgr::ARNormal(EventType::DotReset, gone->Event());
    // One listener from each engine before the inner one ends.
    EXPECT_EQ(EventMgr::ListenerCount(EventType::TimePause), 2);
  }
  // Ending the inner engine removes its own listener and leaves that of the engine still running.
  EXPECT_EQ(EventMgr::ListenerCount(EventType::TimePause), 1);
  // Its only listener belonged to the ended engine, so nothing is left under this key.
  EXPECT_EQ(EventMgr::ListenerCount(EventType::DotReset), 0);
  EXPECT_EQ(BroadcastOf(EventType::TimePause), Trace{"kept.OnEvent"});
}

}  // namespace
}  // namespace dribo
