// The handle to the toast shown last: Cancel destroys that toast, and the handle never outlives
// the toast (nor the engine whose scene resolves it).
#include "ui/toast_util.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::kFrameSeconds;

// Puts toasts into bare engines and checks when the shared handle to the current toast is filled,
// cleared or left alone. ShowToast skips the real show and writes the handle directly through the
// reference that ToastUtil::current returns. Because the handle is shared beyond any one engine,
// the tests cover a toast that is cancelled, one that dies with its engine, and an older one that
// goes while a newer one is current.
UIToast* ShowToast(engine::Engine& engine, const char* name) {
  auto* toast = engine.GetScene().CreateNode(name)->AddComponent<UIToast>();
  ToastUtil::current() = toast;
  return toast;
}

enum class ToastEnd { kCancelled, kFreedWithItsEngine };

void PrintTo(ToastEnd end, std::ostream* os) {
  *os << (end == ToastEnd::kCancelled ? "cancelled" : "freed with its engine");
}

class ToastUtilHandleTest : public ::testing::TestWithParam<ToastEnd> {};

TEST_P(ToastUtilHandleTest, IsClearedWhenTheToastGoes) {
  {
    engine::Engine first;
    first.GetLog().SetEcho(false);
    engine::Ref<engine::Node> node(&ShowToast(first, "Toast")->GetNode());
    first.Frame(kFrameSeconds);
    if (GetParam() == ToastEnd::kCancelled) {
      ToastUtil::Cancel();
      // Cancel only requests the destruction. The node lives until the next frame ends, so it can
      // still be read here.
      EXPECT_TRUE(node->IsDestroyRequested());
      first.Frame(kFrameSeconds);
      EXPECT_FALSE(node);
      EXPECT_FALSE(ToastUtil::current());
    }
  }
  // The engine is gone; a handle still naming its toast would read freed memory.
  ASSERT_TRUE(ToastUtil::current().Id().IsNull());
  // With the handle empty and no engine alive, this call must simply return.
  ToastUtil::Cancel();

  // A second engine shows that the handle works again after its first toast has gone.
  engine::Engine next;
  next.GetLog().SetEcho(false);
  engine::Ref<engine::Node> node(&ShowToast(next, "NextToast")->GetNode());
  ToastUtil::Cancel();
  EXPECT_TRUE(node->IsDestroyRequested());
}

INSTANTIATE_TEST_SUITE_P(Ends, ToastUtilHandleTest,
                         ::testing::Values(ToastEnd::kCancelled, ToastEnd::kFreedWithItsEngine),
                         [](const ::testing::TestParamInfo<ToastEnd>& info) {
                           return info.param == ToastEnd::kCancelled ? "Cancelled"
                                                                     : "FreedWithItsEngine";
                         });

TEST(ToastUtilTest, AnOlderToastGoingLeavesTheCurrentOne) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  UIToast* older = ShowToast(engine, "Older");
  UIToast* newer = ShowToast(engine, "Newer");
  engine.Frame(kFrameSeconds);
  // The older toast's removal must compare itself with the handle before clearing it, or the newer
  // toast could no longer be cancelled.
  engine.GetScene().Destroy(older->GetNode());
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(ToastUtil::current().Get(), newer);

  ToastUtil::Cancel();
  EXPECT_TRUE(newer->GetNode().IsDestroyRequested());
  engine.Frame(kFrameSeconds);
  EXPECT_FALSE(ToastUtil::current());
}

}  // namespace
}  // namespace dribo
