// The pool of template copies: the fill of one template per frame, Spawn and DeSpawn by name with
// world positions kept, the duplicate-name failure at start-up, copies destroyed while idle, and
// the singleton's Instance.
#include "core/mono_pools.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::EngineFixture;

/// A component the templates carry, so that copies can be told to carry theirs.
class Marker final : public engine::Component {};

// Differs from the pool's own offset on purpose: a copy that kept its local position instead of
// its world position would land at (13, 4, 0) under the pool at x = 10, and ExpectAt would fail.
const engine::Vec3 kTemplatePosition{3.0f, 4.0f, 0.0f};

void ExpectAt(const engine::Node& node, engine::Vec3 expected) {
  EXPECT_NEAR(node.Position().x, expected.x, 1e-4f);
  EXPECT_NEAR(node.Position().y, expected.y, 1e-4f);
  EXPECT_NEAR(node.Position().z, expected.z, 1e-4f);
}

// The constructor builds the pool but runs no frame. A test can therefore still change originCount
// or objList, and must do so before its first call of Frames, where the templates are read and the
// fill begins.
class MonoPoolsTest : public EngineFixture {
 protected:
  MonoPoolsTest() {
    poolNode = MakeNode("Pools");
    poolNode->SetLocalPosition({10.0f, 0.0f, 0.0f});  // copies keep world positions through it
    pool = poolNode->AddComponent<MonoPools>();
    // The list order is the fill order: layA's copies come in frame 1, layB's in frame 2 and
    // layC's in frame 3.
    for (const char* name : {"layA", "layB", "layC"}) pool->objList.emplace_back(Template(name));
  }

  engine::Node* Template(const std::string& name) {
    engine::Node* origin = engine.GetScene().CreateTemplate(name);
    origin->SetLocalPosition(kTemplatePosition);
    origin->AddComponent<Marker>();
    return origin;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(testing::kFrameSeconds);
  }

  // Names that have a pool entry, in the cache's own order. The tests compare whole vectors, so
  // that order counts too.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [name, idle] : pool->ObjCache()) keys.push_back(name);
    return keys;
  }

  // An unknown name and a name with nothing idle both give an empty vector; Keys tells the two
  // apart. A copy that has been destroyed shows up as a null pointer.
  std::vector<engine::Node*> Idle(const std::string& name) const {
    std::vector<engine::Node*> out;
    const auto found = pool->ObjCache().find(name);
    if (found == pool->ObjCache().end()) return out;
    for (const engine::Ref<engine::Node>& ref : found->second) out.push_back(ref.Get());
    return out;
  }

  engine::Node* poolNode = nullptr;
  MonoPools* pool = nullptr;
};

// --- the fill --------------------------------------------------------------------------------

struct FillCase {
  const char* name;
  int originCount;
  // The fourth list repeats the third, which shows that the fill stops after the last template
  // instead of starting over.
  std::vector<std::vector<std::string>> keysAfterFrame;  // after frames 1, 2, 3 and 4
  // Held apart from originCount because the two can differ: a count of -2 gives 0 copies.
  int copiesPerName;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class MonoPoolsFillTest : public MonoPoolsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(MonoPoolsFillTest, CopiesOneTemplatePerFrameAsIdleChildrenOfThePool) {
  const FillCase& c = GetParam();
  pool->originCount = c.originCount;
  for (const std::vector<std::string>& expected : c.keysAfterFrame) {
    Frames(1);
    EXPECT_EQ(Keys(), expected) << "after frame " << engine.GetTime().FrameCount();
  }
  EXPECT_EQ(pool->OriginCache().size(), 3u);  // every template is known from the first frame
  // Counts the children of all names together, so ThreeCopies expects 9. For the cases without
  // copies the loop below has no names to visit, and this count of 0 does the checking.
  EXPECT_EQ(poolNode->ChildCount(), 3 * c.copiesPerName);
  for (const std::string& name : Keys()) {
    const std::vector<engine::Node*> idle = Idle(name);
    ASSERT_EQ(static_cast<int>(idle.size()), c.copiesPerName);
    for (engine::Node* copy : idle) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->Name(), name);
      EXPECT_FALSE(copy->ActiveSelf());
      EXPECT_EQ(copy->Parent(), poolNode);
      EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
      ExpectAt(*copy, kTemplatePosition);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MonoPoolsFillTest,
    ::testing::Values(
        FillCase{"OneCopy",
                 1,
                 {{"layA"}, {"layA", "layB"}, {"layA", "layB", "layC"}, {"layA", "layB", "layC"}},
                 1},
        FillCase{"ThreeCopies",
                 3,
                 {{"layA"}, {"layA", "layB"}, {"layA", "layB", "layC"}, {"layA", "layB", "layC"}},
                 3},
        FillCase{"NoCopies", 0, {{}, {}, {}, {}}, 0},
        FillCase{"NegativeCount", -2, {{}, {}, {}, {}}, 0}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST_F(MonoPoolsTest, ATemplateWhoseTurnHasNotComeIsKnownButNeitherSpawnedNorTakenBack) {
  Frames(1);
  ASSERT_EQ(pool->OriginCache().count("layB"), 1u);
  // The first frame filled layA only. Being in OriginCache is not enough for Spawn, which needs
  // the name's entry in ObjCache.
  EXPECT_EQ(pool->Spawn("layB"), nullptr);
  // A node of that name given back now is destroyed: the name is not a pool key yet.
  engine::Ref<engine::Node> early = MakeNode("layB");
  pool->DeSpawn(*early);
  Frames(1);
  EXPECT_FALSE(early);

  // The fill reached layB in that frame.
  engine::Node* spawned = pool->Spawn("layB");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Name(), "layB");
  EXPECT_EQ(pool->Spawn("layUnknown"), nullptr);
}

// --- Spawn and DeSpawn -----------------------------------------------------------------------

TEST_F(MonoPoolsTest, HandsOutThePooledCopyThenFreshCopiesAndTakesBothBackOldestFirst) {
  Frames(3);
  // at() throws on an empty list, so a fill that made nothing fails here instead of reading past
  // the end.
  engine::Node* pooled = Idle("layA").at(0);

  engine::Node* first = pool->Spawn("layA");
  EXPECT_EQ(first, pooled);
  engine::Node* second = pool->Spawn("layA");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // The second Spawn found nothing idle and still gave a node, so running out of copies is no
  // failure once the name has been filled.
  EXPECT_TRUE(Idle("layA").empty());
  for (engine::Node* node : {first, second}) {
    EXPECT_EQ(node->Name(), "layA");
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy());
    EXPECT_NE(node->GetComponent<Marker>(), nullptr);
    ExpectAt(*node, kTemplatePosition);
  }

  // The caller moves them; given back they keep their world positions under the pool.
  first->SetPosition({0.0f, -2.0f, 0.0f});
  pool->DeSpawn(*first);
  pool->DeSpawn(*second);
  // Given-back copies join the end of the list, and Spawn below takes from the front.
  EXPECT_EQ(Idle("layA"), (std::vector<engine::Node*>{first, second}));
  for (engine::Node* node : {first, second}) {
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(node->Parent(), poolNode);
  }
  ExpectAt(*first, {0.0f, -2.0f, 0.0f});

  // A frame passes so that a node wrongly marked for destruction would be gone before it is
  // spawned again.
  Frames(1);
  EXPECT_EQ(pool->Spawn("layA"), first);
  EXPECT_EQ(pool->Spawn("layA"), second);
  // Spawn does not put a reused copy back at the template's (3, 4, 0). It appears where it was
  // given back, so callers have to place it themselves.
  ExpectAt(*first, {0.0f, -2.0f, 0.0f});
}

TEST_F(MonoPoolsTest, WithoutCopiesNothingIsSpawnedAndEverythingGivenBackIsDestroyed) {
  pool->originCount = 0;
  Frames(4);
  // The name matches a known template, yet DeSpawn keeps a node only if the name is a key of
  // ObjCache, and a count of 0 never creates that key.
  engine::Ref<engine::Node> given = MakeNode("layA");
  EXPECT_EQ(pool->Spawn("layA"), nullptr);
  pool->DeSpawn(*given);
  EXPECT_TRUE(given);  // destroyed at the end of the frame
  Frames(1);
  EXPECT_FALSE(given);
  EXPECT_TRUE(pool->ObjCache().empty());
}

TEST_F(MonoPoolsTest, ANodeOfAForeignNameIsDestroyedNotKept) {
  Frames(3);
  engine::Node* parent = MakeNode("Parent");
  // Given a parent so that the test also sees the node leave its parent's children when it is
  // destroyed.
  engine::Ref<engine::Node> foreign = MakeNode("fxOther", parent);
  pool->DeSpawn(*foreign);
  Frames(1);
  EXPECT_FALSE(foreign);
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"layA", "layB", "layC"}));
}

TEST_F(MonoPoolsTest, CopiesDestroyedWhileIdleAreSkipped) {
  pool->originCount = 3;
  Frames(3);
  // Raw pointers: idle[0] dangles after the next frame, so only the other two are compared later.
  const std::vector<engine::Node*> idle = Idle("layA");
  engine.GetScene().Destroy(*idle[0]);  // gone at the end of the frame
  Frames(1);
  // No frame follows, so this node keeps its memory to the end of the test. A fresh copy cannot
  // reuse its address, which makes the comparison with idle[1] below reliable.
  engine.GetScene().Destroy(*idle[1]);  // asked for, still there

  EXPECT_EQ(pool->Spawn("layA"), idle[2]);
  engine::Node* fresh = pool->Spawn("layA");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, idle[1]);
  EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(MonoPoolsTest, ACopyGivenBackTwiceIsKeptOnce) {
  Frames(3);
  engine::Node* node = pool->Spawn("layB");
  pool->DeSpawn(*node);
  // The second call finds the node already idle. Listing it twice would hand one node to two
  // callers, which the two Spawn calls below would reveal.
  pool->DeSpawn(*node);
  EXPECT_EQ(Idle("layB"), std::vector<engine::Node*>{node});
  EXPECT_EQ(pool->Spawn("layB"), node);
  EXPECT_NE(pool->Spawn("layB"), node);

  int warnings = 0;
  for (const engine::LogEntry& entry : engine.GetLog().Entries()) {
    // The comparison adds 0 or 1. A total of 1 means that the repeated DeSpawn warned and the
    // ordinary one did not.
    warnings += entry.level == engine::LogLevel::kWarning;
  }
  EXPECT_EQ(warnings, 1);
}

// --- start-up failure and the singleton ------------------------------------------------------

TEST_F(MonoPoolsTest, TwoTemplatesWithOneNameFailAtStartAndNothingIsFilled) {
  pool->objList.emplace_back(Template("layB"));
  // The exception ends up in the log and frames go on. One entry after four frames shows that the
  // failed start is not tried again.
  Frames(4);

  ASSERT_EQ(engine.GetLog().Entries().size(), 1u);
  EXPECT_EQ(engine.GetLog().Entries()[0].level, engine::LogLevel::kException);
  EXPECT_EQ(engine.GetLog().Entries()[0].text,
            "std::invalid_argument: MonoPools: two templates of objList are named \"layB\"");
  EXPECT_EQ(poolNode->ChildCount(), 0);
  EXPECT_TRUE(pool->ObjCache().empty());
  // Three valid names precede the duplicate in objList, so this also checks that a start that
  // fails midway leaves none of them behind.
  EXPECT_TRUE(pool->OriginCache().empty());
  EXPECT_EQ(pool->Spawn("layA"), nullptr);
}

TEST_F(MonoPoolsTest, InstanceIsThePoolFromItsCreationUntilItIsDestroyed) {
  Frames(1);
  EXPECT_EQ(MonoPools::Instance(), pool);
  engine.GetScene().Destroy(*poolNode);
  // Destroy takes effect at the end of the frame, so the instance is looked up only after one has
  // run. By then the pool pointer dangles and must not be used.
  Frames(1);
  EXPECT_EQ(MonoPools::Instance(), nullptr);
}

}  // namespace
}  // namespace dribo
