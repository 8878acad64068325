// Scene lookups and messages: Find by name over the active live scene, SendMessage by node name and
// method name.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

using engine::Component;
using engine::LogLevel;
using engine::Node;

class CoreScene : public EngineTest {};

TEST_F(CoreScene, FindReturnsTheFirstActiveLiveNodeDepthFirst) {
  // Depth first, the nodes named "target" come in this order: under the hidden parent, inactive
  // under "a", under "b", and last the separate root. The first is active itself but has an
  // inactive parent, so both it and the second are passed over and the one under "b" is found.
  Node* a = scene.CreateNode("a");
  Node* hiddenParent = scene.CreateNode("hidden parent", a);
  Node* underHidden = scene.CreateNode("target", hiddenParent);
  hiddenParent->SetActive(false);
  Node* inactive = scene.CreateNode("target", a);
  inactive->SetActive(false);
  Node* deep = scene.CreateNode("target", scene.CreateNode("b", a));
  Node* laterRoot = scene.CreateNode("target");
  scene.CreateTemplate("only in a template");

  EXPECT_EQ(scene.Find("target"), deep);
  EXPECT_EQ(scene.Find("a"), a);
  EXPECT_EQ(scene.Find("hidden parent"), nullptr);
  EXPECT_EQ(scene.Find("only in a template"), nullptr);
  EXPECT_EQ(scene.Find("nobody"), nullptr);

  // With this one off as well, the search goes on past the whole tree of "a" to the next root.
  deep->SetActive(false);
  EXPECT_EQ(scene.Find("target"), laterRoot);
  // The node under this parent was never switched off itself, so it can be found again at once,
  // and it comes before the later root.
  hiddenParent->SetActive(true);
  EXPECT_EQ(scene.Find("target"), underHidden);
}

// Takes "SetScore" with a number and "Clear".
class ScoreBoard : public Component {
 public:
  // The return value tells the sender whether the method was taken; an unknown method returns
  // false and leaves the score alone. The argument is a view, so it is copied into the string that
  // is kept.
  bool OnMessage(std::string_view method, std::string_view argument) override {
    if (method == "SetScore") {
      score = std::string(argument);
      return true;
    }
    if (method == "Clear") {
      score.clear();
      return true;
    }
    return false;
  }
  // Differs from the empty text that "Clear" leaves, so an untouched board can be told from a
  // cleared one.
  std::string score = "none";
};

// Takes "Clear" only, and counts it.
class Counter : public Component {
 public:
  // Refusing "SetScore" lets a test see that one component's refusal doesn't stop another on the
  // same node from taking it.
  bool OnMessage(std::string_view method, std::string_view) override {
    if (method != "Clear") return false;
    ++clears;
    return true;
  }
  int clears = 0;
};

TEST_F(CoreScene, ComponentsInChildrenAreFoundDepthFirstAndInactiveOnesOnRequest) {
  Node* root = scene.CreateNode("root");
  Node* first = scene.CreateNode("first", root);
  Node* hidden = scene.CreateNode("hidden", first);
  Node* second = scene.CreateNode("second", root);
  auto* r = root->AddComponent<LifeProbe>(trace, "r");
  auto* f = first->AddComponent<LifeProbe>(trace, "f");
  auto* h = hidden->AddComponent<LifeProbe>(trace, "h");
  // Two components of one type on the same node: the list must hold both, in the order they were
  // added.
  auto* s1 = second->AddComponent<LifeProbe>(trace, "s1");
  auto* s2 = second->AddComponent<LifeProbe>(trace, "s2");
  auto* counter = second->AddComponent<Counter>();
  hidden->SetActive(false);

  std::vector<LifeProbe*> active;
  // The walk begins with the node it is called on, so `r` comes first. The inactive node's `h` is
  // left out here and, with the flag set, appears between `f` and `s1`, its depth-first place.
  root->GetComponentsInChildren(active);
  std::vector<LifeProbe*> all;
  root->GetComponentsInChildren(all, true);

  EXPECT_EQ(active, (std::vector<LifeProbe*>{r, f, s1, s2}));
  EXPECT_EQ(all, (std::vector<LifeProbe*>{r, f, h, s1, s2}));
  // The first alone, with no list: the same walk.
  EXPECT_EQ(root->GetComponentInChildren<Counter>(), counter);
  EXPECT_EQ(first->GetComponentInChildren<LifeProbe>(), f);
  // The starting node gets no exception: when it is inactive itself, its own component is found
  // only on request.
  EXPECT_EQ(hidden->GetComponentInChildren<LifeProbe>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<LifeProbe>(true), h);
}

TEST_F(CoreScene, SendMessageReachesEveryComponentThatTakesTheMethod) {
  Node* board = scene.CreateNode("board");
  board->AddComponent<LifeProbe>(trace, "P");  // takes no messages
  auto* score = board->AddComponent<ScoreBoard>();
  auto* counter = board->AddComponent<Counter>();
  eng.Frame(0.0f);

  // One taker is enough for true, and the two components that refuse cause no error.
  EXPECT_TRUE(scene.SendMessage("board", "SetScore", "42"));
  EXPECT_EQ(score->score, "42");
  EXPECT_EQ(counter->clears, 0);

  // Both takers must get it, so delivery can't stop at the first component that returns true.
  EXPECT_TRUE(scene.SendMessage("board", "Clear", ""));
  EXPECT_EQ(score->score, "");
  EXPECT_EQ(counter->clears, 1);
  EXPECT_TRUE(LogTexts(LogLevel::kError).empty());
}

TEST_F(CoreScene, SendMessageWithoutNodeOrReceiverLogsAnErrorAndReturnsFalse) {
  Node* board = scene.CreateNode("board");
  auto* score = board->AddComponent<ScoreBoard>();
  Node* sleeping = scene.CreateNode("sleeping");
  sleeping->AddComponent<ScoreBoard>();
  sleeping->SetActive(false);
  eng.Frame(0.0f);

  struct Case {
    const char* node;
    const char* method;
  };
  // Three ways to reach nobody: no node has the name, the node is inactive although its component
  // would take the method, and the node is active but its component refuses the method.
  const Case cases[] = {{"nobody", "SetScore"}, {"sleeping", "SetScore"}, {"board", "Explode"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.node) + " " + test.method);
    // Emptied for each case, so that the count of one error below belongs to this send alone.
    eng.GetLog().ClearEntries();

    EXPECT_FALSE(scene.SendMessage(test.node, test.method, "1"));

    const auto errors = LogTexts(LogLevel::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(test.method), std::string::npos) << errors[0];
  }
  EXPECT_EQ(score->score, "none");
}

TEST_F(CoreScene, FailingReceiverIsLoggedAndOthersStillReceive) {
  class Failing : public Component {
   public:
    bool OnMessage(std::string_view, std::string_view) override {
      throw std::runtime_error("receiver broke");
    }
  };
  Node* board = scene.CreateNode("board");
  // Added ahead of the counter, so the counter is reached only if delivery goes on after the
  // exception.
  board->AddComponent<Failing>();
  auto* counter = board->AddComponent<Counter>();

  // True comes from the counter, since the failing component never returns a value. No frame has
  // run yet, so messages don't depend on one.
  EXPECT_TRUE(scene.SendMessage("board", "Clear", ""));

  EXPECT_EQ(counter->clears, 1);
  EXPECT_TRUE(Logged(LogLevel::kException, "receiver broke"));
}

}  // namespace
}  // namespace core_test
