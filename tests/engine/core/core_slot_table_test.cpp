// SlotTable: stale names refused after a free and after the slot is reused, the order in which free
// slots are taken, growth, and what a freed slot keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/slot_table.h"

namespace {

using engine::SlotTable;

// What a holder keeps to refer to a slot: the index says where, and the generation says which use
// of that slot. The default generation 0 never matches a slot.
struct Name {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

// The generation is read while the slot is taken, so the pair names this use of it and no later
// one.
Name Take(SlotTable<int>& table) {
  const std::uint32_t index = table.Acquire();
  return {index, table.Generation(index)};
}

TEST(CoreSlotTable, NamesOfAFreedSlotStayStaleWhenTheSlotIsReused) {
  SlotTable<int> table;
  const Name first = Take(table);
  // Any value but 0 would do; it makes the cleared 0 after reuse tell something.
  table[first.index] = 7;
  ASSERT_NE(table.Find(first.index, first.generation), nullptr);
  EXPECT_EQ(*table.Find(first.index, first.generation), 7);

  table.Release(first.index);
  EXPECT_EQ(table.Find(first.index, first.generation), nullptr) << "freed";
  // The generation of a free slot can still be read, but passing it to Find gives null, so being
  // free counts as well as the number.
  EXPECT_EQ(table.Find(first.index, table.Generation(first.index)), nullptr)
      << "a free slot is found under no generation, not even its next one";

  const Name reused = Take(table);
  ASSERT_EQ(reused.index, first.index);
  EXPECT_NE(reused.generation, first.generation);
  EXPECT_EQ(table.Find(first.index, first.generation), nullptr) << "reused by another";
  ASSERT_NE(table.Find(reused.index, reused.generation), nullptr);
  EXPECT_EQ(*table.Find(reused.index, reused.generation), 0) << "freeing cleared the value";

  // The table has one slot, at index 0, so index 1 is out of range and must give null rather than
  // be read.
  EXPECT_EQ(table.Find(reused.index + 1, reused.generation), nullptr) << "past the end";
  EXPECT_EQ(table.Find(reused.index, 0), nullptr) << "generation 0 names nothing";
  const SlotTable<int>& readOnly = table;
  // Compares addresses, not values: the const lookup must lead to the same stored element.
  EXPECT_EQ(readOnly.Find(reused.index, reused.generation), &table[reused.index]);
}

/// One step of a reuse case: take a slot, free the slot at `index`, or grow to `index` slots.
struct Step {
  enum Kind { kTake, kFree, kGrow } kind;
  std::uint32_t index = 0;
};
// A take needs no index, so the default 0 stays and is not read.
constexpr Step kTakeOne{Step::kTake};
Step Free(std::uint32_t index) {
  return {Step::kFree, index};
}
Step GrowTo(std::uint32_t count) {
  return {Step::kGrow, count};
}

struct ReuseCase {
  // Also becomes the end of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  std::string what;
  std::vector<Step> steps;
  std::vector<std::uint32_t> taken;  // the indices the takes return, in order
  std::size_t size;
  int live;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReuseCase. Without it, failures would print the raw bytes of the case.
void PrintTo(const ReuseCase& c, std::ostream* os) {
  *os << c.what;
}

class CoreSlotTableReuse : public testing::TestWithParam<ReuseCase> {};

TEST_P(CoreSlotTableReuse, TakesTheExpectedSlots) {
  const ReuseCase& c = GetParam();
  SlotTable<int> table;
  std::vector<std::uint32_t> taken;
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::kTake:
        taken.push_back(table.Acquire());
        break;
      case Step::kFree:
        table.Release(step.index);
        break;
      case Step::kGrow:
        // The new slots' values don't matter here, so the callback that prepares them does
        // nothing.
        table.Grow(step.index, [](int&) {});
        break;
    }
  }
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(table.Size(), c.size);
  EXPECT_EQ(table.LiveCount(), c.live);
}

// Free slots are taken last in, first out: after Free(0) and Free(2) the takes give 2, then 0, and
// only then a new slot 3. Growth puts its new slots ahead of those already free: with 0 freed,
// growing from two slots to three adds 2, so the takes give 2, 0 and then 3. Among the new slots
// the lowest goes first. GrowTo(1) on two slots neither shrinks nor adds, so the next take appends
// 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreSlotTableReuse,
    testing::Values(
        ReuseCase{"EmptyTableGrowsOneSlotPerTake", {kTakeOne, kTakeOne, kTakeOne}, {0, 1, 2}, 3, 3},
        ReuseCase{"LastFreedIsTakenFirst",
                  {kTakeOne, kTakeOne, kTakeOne, Free(0), Free(2), kTakeOne, kTakeOne, kTakeOne},
                  {0, 1, 2, 2, 0, 3},
                  4,
                  4},
        ReuseCase{"GrownSlotsAreTakenLowestFirst",
                  {GrowTo(3), kTakeOne, kTakeOne, kTakeOne, kTakeOne},
                  {0, 1, 2, 3},
                  4,
                  4},
        ReuseCase{"GrowingKeepsTheFreedSlots",
                  {kTakeOne, kTakeOne, Free(0), GrowTo(3), kTakeOne, kTakeOne, kTakeOne},
                  {0, 1, 2, 0, 3},
                  4,
                  4},
        ReuseCase{"GrowingToFewerSlotsDoesNothing",
                  {kTakeOne, kTakeOne, GrowTo(1), kTakeOne},
                  {0, 1, 2},
                  3,
                  3}),
    [](const testing::TestParamInfo<ReuseCase>& info) { return info.param.what; });

/// A value that keeps its storage when freed, as tween slots do.
struct Reserved {
  std::vector<int> items;
  int prepared = 0;
  // Empties the items but leaves `prepared` alone, so a test can tell this call from replacing the
  // whole value with a new one.
  void Clear() { items.clear(); }
};

TEST(CoreSlotTable, GrowthPreparesOnlyNewSlotsAndKeepsValues) {
  SlotTable<Reserved> table;
  table.Grow(2, [](Reserved& r) { ++r.prepared; });
  const std::uint32_t kept = table.Acquire();
  table[kept].items = {1, 2, 3};
  // Adds 10 where the first growth added 1, so an old slot prepared again would show 11 and a new
  // one shows exactly 10.
  table.Grow(4, [](Reserved& r) { r.prepared += 10; });

  ASSERT_EQ(table.Size(), 4u);
  EXPECT_EQ(table[0].prepared, 1);
  EXPECT_EQ(table[1].prepared, 1);
  EXPECT_EQ(table[2].prepared, 10);
  EXPECT_EQ(table[3].prepared, 10);
  EXPECT_EQ(table[kept].items, (std::vector<int>{1, 2, 3})) << "growing moved the value intact";
  const std::uint32_t generation = table.Generation(kept);
  EXPECT_NE(table.Find(kept, generation), nullptr) << "growing leaves names valid";

  table.Release(kept);
  // Indexing still reaches a freed slot, unlike Find, which is how the test looks at what the slot
  // kept.
  EXPECT_TRUE(table[kept].items.empty());
  EXPECT_GE(table[kept].items.capacity(), 3u) << "Clear() is used, keeping the storage";
  // Still 1 from the first growth: a value built anew on release would have 0 here.
  EXPECT_EQ(table[kept].prepared, 1);
}

}  // namespace
