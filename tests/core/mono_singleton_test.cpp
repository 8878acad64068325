// MonoSingleton: which of two components of one kind is the instance under each policy, what the
// newcomer's node becomes, and that the instance clears only with the component it names.
#include "core/mono_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::EngineFixture;
using testing::kFrameSeconds;

/// Notes whether its registration took, as an Awake doing more than registering would; the note
/// lives outside, since a probe that did not register is gone at the end of the frame.
template <SingletonPolicy kChosen>
class Probe final : public MonoSingleton<Probe<kChosen>, kChosen> {
 public:
  static constexpr SingletonPolicy kPolicy = kChosen;
  void Awake() override { *note = this->Register(); }
  static inline bool* note = nullptr;
};

template <class P>
class MonoSingletonPolicy : public EngineFixture {
 protected:
  /// A probe on a new node, awoken by one frame; `registered` tells what its Awake found.
  engine::Ref<P> Make(const char* name, bool& registered) {
    registered = false;
    P::note = &registered;
    const engine::Ref<P> probe = MakeNode(name)->template AddComponent<P>();
    engine.Frame(kFrameSeconds);
    return probe;
  }

  void DestroyNodeOf(P& probe) {
    engine.GetScene().Destroy(probe.GetNode());
    engine.Frame(kFrameSeconds);
  }
};

using Policies =
    ::testing::Types<Probe<SingletonPolicy::kLastWins>, Probe<SingletonPolicy::kFirstWins>>;
TYPED_TEST_SUITE(MonoSingletonPolicy, Policies);

TYPED_TEST(MonoSingletonPolicy, TheSecondFollowsThePolicyAndTheInstanceGoesOnlyWithItsOwner) {
  using P = TypeParam;
  constexpr bool lastWins = P::kPolicy == SingletonPolicy::kLastWins;
  EXPECT_EQ(P::Instance(), nullptr);

  bool registered = false;
  P* first = this->Make("First", registered).Get();
  EXPECT_TRUE(registered);
  EXPECT_EQ(P::Instance(), first);

  const engine::Ref<P> second = this->Make("Second", registered);
  EXPECT_EQ(registered, lastWins);
  EXPECT_EQ(P::Instance(), lastWins ? second.Get() : first);
  EXPECT_EQ(second.Get() != nullptr, lastWins) << "a second under first-wins removes its node";

  P* instance = P::Instance();
  if (lastWins) {
    this->DestroyNodeOf(*first);
    EXPECT_EQ(P::Instance(), instance) << "the one no longer reached leaves the instance alone";
  }
  this->DestroyNodeOf(*instance);
  EXPECT_EQ(P::Instance(), nullptr);

  P* next = this->Make("Next", registered).Get();
  EXPECT_TRUE(registered);
  EXPECT_EQ(P::Instance(), next) << "once the instance is gone, the next one registers";
}

}  // namespace
}  // namespace dribo
