// InlineFunction: callables of every size are kept, called, moved and destroyed exactly once,
// whether they sit inside it or on the heap; empty sources make an empty one.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/inline_function.h"

namespace core_test {
namespace {

using engine::InlineFunction;

// A capture of `Bytes` bytes that counts its live copies through `alive`.
template <std::size_t Bytes>
struct Payload {
  std::shared_ptr<int> alive;
  std::array<char, Bytes> padding{};
  int operator()(int x) const { return x + *alive; }
};

template <std::size_t Bytes>
void ExpectKeptAndFreedOnce() {
  auto alive = std::make_shared<int>(5);
  {
    InlineFunction<int(int)> f(Payload<Bytes>{alive});
    EXPECT_EQ(alive.use_count(), 2);
    InlineFunction<int(int)> moved(std::move(f));
    EXPECT_FALSE(f);
    EXPECT_EQ(moved(1), 6);
    InlineFunction<int(int)> assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(assigned(2), 7);
    EXPECT_EQ(alive.use_count(), 2);  // moves leave no copy behind
    assigned = nullptr;
    EXPECT_TRUE(assigned == nullptr);
    EXPECT_EQ(alive.use_count(), 1);
  }
  EXPECT_EQ(alive.use_count(), 1);
}

TEST(CoreInlineFunction, SmallAndLargeCapturesAreKeptCalledMovedAndFreedOnce) {
  ExpectKeptAndFreedOnce<8>();    // inside
  ExpectKeptAndFreedOnce<200>();  // on the heap
}

TEST(CoreInlineFunction, EmptySourcesMakeAnEmptyOne) {
  const std::function<void()> none;
  void (*null)() = nullptr;
  EXPECT_FALSE(InlineFunction<void()>(none));
  EXPECT_FALSE(InlineFunction<void()>(null));
  EXPECT_FALSE(InlineFunction<void()>(nullptr));
  int calls = 0;
  const std::function<void()> some = [&calls] { ++calls; };
  InlineFunction<void()> held(some);
  held();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace core_test
