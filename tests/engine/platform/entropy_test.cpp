// Identifiers and clock ticks: fresh identifiers are unique version-4 ones with the usual text and
// hash; seeded sources repeat themselves; the local clock counts 100-nanosecond ticks since
// 0001-01-01 in local time; the shared generator takes its first seed from the entropy source.
#include "engine/platform/entropy.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <regex>
#include <set>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/guid.h"
#include "engine/platform/shared_random.h"

namespace platform_test {
namespace {

using engine::Guid;
using engine::kTicksPerSecond;

// Checks identifiers, clock readings and shared random numbers, both as the system gives them and
// as a seed repeats them. Repeatability is shown by running two sources from one seed, which works
// only while both get the same calls in the same order. Real time is compared with separate clock
// readings, so those checks allow a tolerance. EntropySource switches between the two kinds, and
// SharedRandom is tested on top of it.
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

TEST(GuidTest, BytesHashAndTextOfAChosenIdentifier) {
  const Guid::Bytes bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
                          0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x80};
  const Guid guid(bytes);

  EXPECT_EQ(guid.GetBytes(), bytes);
  // Read as little-endian words the bytes are 0x1, 0x200, 0x40000 and 0x80000000. No bits overlap,
  // so a word left out of the hash would show.
  EXPECT_EQ(guid.Hash(), static_cast<std::int32_t>(0x80040201u));  // xor of the four words
  // The text gives the bytes in stored order, also in the first groups: 00 02 becomes 0002, not
  // 0200.
  EXPECT_EQ(guid.ToString(), "01000000-0002-0000-0000-040000000080");
  EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(Guid().Hash(), 0);
}

TEST(GuidTest, FreshIdentifiersAreUniqueVersionFourAndWellFormed) {
  engine::SystemEntropy entropy;
  std::unordered_set<Guid> seen;
  std::set<std::int32_t> hashes;
  // The fixed 4 is the version digit. The digit after the next dash is 8, 9, a or b because its
  // top two bits, the variant, are 10.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 2000; ++i) {
    const Guid guid = entropy.NewGuid();
    ASSERT_TRUE(seen.insert(guid).second) << guid.ToString();
    ASSERT_TRUE(std::regex_match(guid.ToString(), form)) << guid.ToString();
    hashes.insert(guid.Hash());
  }
  // Folding 128 bits into 32 can make two identifiers share a hash, so a few repeats among the
  // 2000 are allowed.
  EXPECT_GT(hashes.size(), 1990u);  // the hash spreads them too
}

TEST(EntropyTest, ASeedRepeatsIdentifiersAndClockReadings) {
  engine::SeededEntropy first(42);
  engine::SeededEntropy second(42);
  engine::SeededEntropy other(43);
  std::int64_t previous = 0;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const Guid id = first.NewGuid();
    EXPECT_EQ(second.NewGuid(), id);
    const std::int64_t ticks = first.LocalTicks();
    EXPECT_EQ(second.LocalTicks(), ticks);
    // One difference in 100 rounds is enough to show that another seed gives another sequence.
    differs = differs || other.NewGuid() != id;
    // The first reading has nothing before it to compare with. Later ones must advance by at least
    // a millisecond and at most a second.
    if (i > 0) {
      EXPECT_GE(ticks - previous, kTicksPerSecond / 1000);
      EXPECT_LE(ticks - previous, kTicksPerSecond);
    }
    previous = ticks;
  }
  EXPECT_TRUE(differs);
  // A new source, because first has already moved on by 100 readings. Its first reading may lie
  // anywhere in the start day, and the upper bound adds one second for the advance made by a
  // reading.
  engine::SeededEntropy fresh(42);
  const std::int64_t start = fresh.LocalTicks();
  EXPECT_GE(start, engine::SeededEntropy::kStartDayTicks);
  EXPECT_LT(start, engine::SeededEntropy::kStartDayTicks + kTicksPerDay + kTicksPerSecond);
}

TEST(EntropyTest, ClockTicksAreLocalTimeSinceYearOne) {
  // POSIX zone text: "UTC-3" is three hours ahead of UTC.
  ASSERT_EQ(setenv("TZ", "UTC-3", 1), 0);
  // Makes the C library take up the new TZ, since changing the variable alone need not do so.
  tzset();
  const std::int64_t ticks = engine::LocalTicksNow();
  const std::int64_t utcSeconds = static_cast<std::int64_t>(std::time(nullptr));

  const std::int64_t localSeconds = (ticks - engine::kTicksAtUnixEpoch) / kTicksPerSecond;
  // The two clocks are read one after the other and cut to whole seconds, hence the tolerance of
  // 2.
  EXPECT_NEAR(static_cast<double>(localSeconds - utcSeconds), 3 * 3600.0, 2.0);
  // Counted from 0001-01-01: the days since then name today's date in that zone.
  using namespace std::chrono;
  // Integer division drops the time of day, so whole days are added to the first day of year 1.
  const year_month_day day{sys_days{year{1} / January / 1} + days{ticks / kTicksPerDay}};
  const year_month_day expected{floor<days>(sys_seconds{seconds{utcSeconds + 3 * 3600}})};
  if (ticks % kTicksPerDay > kTicksPerSecond) {  // not right at midnight
    EXPECT_EQ(day, expected);
  }
}

TEST(EntropyTest, ClockReadingsDoNotGoBack) {
  std::int64_t previous = engine::LocalTicksNow();
  for (int i = 0; i < 10'000; ++i) {
    const std::int64_t ticks = engine::LocalTicksNow();
    ASSERT_GE(ticks, previous);
    previous = ticks;
  }
  const std::int64_t year2020 = 637'134'336'000'000'000;  // 2020-01-01
  // Counting 366 days for each year overshoots, so the bound falls somewhat after 2100 and not
  // before it.
  const std::int64_t year2100 = year2020 + 80LL * 366 * kTicksPerDay;
  EXPECT_GT(previous, year2020);
  EXPECT_LT(previous, year2100);
}

TEST(EntropyTest, TheEnginesSourceIsTheSystemsUntilSeededAndBackAfterwards) {
  engine::Engine engine;
  engine::EntropySource& source = engine.Get<engine::EntropySource>();
  EXPECT_NE(source.NewGuid(), source.NewGuid());

  source.UseSeed(7);
  // A source of its own with the same seed. Both are asked for an identifier first and the clock
  // second, so they stay in step.
  engine::SeededEntropy reference(7);
  EXPECT_EQ(source.NewGuid(), reference.NewGuid());
  EXPECT_EQ(source.LocalTicks(), reference.LocalTicks());

  // A null backend puts the system's source back, so readings are near the present again and no
  // longer on the seeded clock.
  source.SetBackend(nullptr);
  const std::int64_t now = engine::LocalTicksNow();
  EXPECT_NEAR(static_cast<double>(source.LocalTicks() - now), 0.0, 60.0 * kTicksPerSecond);
}

TEST(SharedRandomTest, ASeededEntropySourceMakesTheFirstDrawsRepeat) {
  std::vector<int> runs[2];
  for (auto& draws : runs) {
    engine::Engine engine;
    // Seeded before SharedRandom is first fetched, since the generator takes its first seed from
    // this source. Each run has its own engine, so the second starts afresh.
    engine.Get<engine::EntropySource>().UseSeed(1234);
    engine::SharedRandom& random = engine.Get<engine::SharedRandom>();
    for (int i = 0; i < 20; ++i) draws.push_back(random.Range(0, 1000));
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(SharedRandomTest, InitStateGivesTheSeedsSequence) {
  engine::Engine engine;
  engine::SharedRandom& shared = engine.Get<engine::SharedRandom>();
  // A negative seed is valid and must give the same sequence as a Random built with it.
  shared.InitState(-5);
  engine::Random reference(-5);
  for (int i = 0; i < 10; ++i) {
    // Integer and float draws take turns, so a generator that used up its sequence differently for
    // one kind would disagree in a later round.
    EXPECT_EQ(shared.Range(-180, 180), reference.Range(-180, 180));
    EXPECT_EQ(shared.Range(0.0f, 1.0f), reference.Range(0.0f, 1.0f));
  }
}

}  // namespace
}  // namespace platform_test
