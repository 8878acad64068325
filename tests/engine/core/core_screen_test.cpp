// Screen size: any size of at least one pixel each way is taken; anything smaller is refused.
#include "core_support.h"

namespace core_test {
namespace {

using engine::LogLevel;

class CoreScreen : public EngineTest {};

TEST_F(CoreScreen, SmallestSizeIsAccepted) {
  EXPECT_TRUE(eng.GetScreen().SetSize(1, 1));

  EXPECT_EQ(eng.GetScreen().Width(), 1);
  EXPECT_EQ(eng.GetScreen().Height(), 1);
  EXPECT_TRUE(LogTexts(LogLevel::kWarning).empty());
}

TEST_F(CoreScreen, EmptyOrNegativeSizeIsRefusedWithAWarningAndTheOldSizeKept) {
  ASSERT_TRUE(eng.GetScreen().SetSize(1080, 1920));
  const int sizes[][2] = {{0, 5}, {5, 0}, {0, 0}, {-1, 100}, {100, -1}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    eng.GetLog().ClearEntries();

    EXPECT_FALSE(eng.GetScreen().SetSize(size[0], size[1]));

    EXPECT_EQ(eng.GetScreen().Width(), 1080);
    EXPECT_EQ(eng.GetScreen().Height(), 1920);
    EXPECT_EQ(LogTexts(LogLevel::kWarning).size(), 1u);
  }
}

}  // namespace
}  // namespace core_test
