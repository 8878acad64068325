// Toasts on the real shell: where they sit, how they fade on real time, and how they go.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "support/shell_fixture.h"
#include "ui/toast_util.h"

namespace dribo {
namespace {

// Shows toasts through ToastUtil::show on the full shell and follows them by their alpha and by
// whether their node still exists. Toasts collects what hangs under the shell's toast node, while
// ToastUtil::current names the newest one. Time is advanced in steps, and the checks between the
// steps pin down the fade-in, the stay, the fade-out and the removal.
class ToastShow : public testing::ShellFixture {
 protected:
  std::vector<UIToast*> Toasts() const {
    std::vector<UIToast*> found;
    shell.toasts->GetComponentsInChildren(found, true);
    return found;
  }
  static float Alpha(const UIToast& toast) { return toast.canvas->Alpha(); }
};

TEST_F(ToastShow, EmptyTextShowsNothing) {
  engine.Frame(testing::kShellFrame);
  ToastUtil::show("");
  engine.Frame(testing::kShellFrame);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_FALSE(ToastUtil::current());
}

TEST_F(ToastShow, FadesInStaysFadesOutAndGoesOnRealTime) {
  engine.Frame(testing::kShellFrame);
  engine.GetTime().SetTimeScale(0.0f);  // play frozen: toasts still run
  ToastUtil::show("Saved");
  ASSERT_EQ(Toasts().size(), 1u);
  UIToast* toast = Toasts().front();
  // The toast pointer dangles once the toast is destroyed, so the Ref is asked first each time.
  engine::Ref<engine::Node> node = &toast->GetNode();
  EXPECT_EQ(toast->label->GetText(), "Saved");
  EXPECT_EQ(toast->GetNode().LocalPosition(), (engine::Vec3{0.0f, -280.0f, 0.0f}));
  EXPECT_EQ(toast->GetNode().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(ToastUtil::current().Get(), toast);
  // No frame has run since the show, so the toast starts out invisible.
  EXPECT_EQ(Alpha(*toast), 0.0f);

  struct Mark {
    float at;  // seconds after the show
    float minAlpha, maxAlpha;
  };
  // The marks at 0.15 s and 1.95 s fall inside the fades, with a band wide enough not to depend on
  // the exact curve. Those at 0.35 s and 1.75 s require full opacity between them.
  const Mark marks[] = {
      {0.15f, 0.2f, 0.95f}, {0.35f, 1.0f, 1.0f}, {1.75f, 1.0f, 1.0f}, {1.95f, 0.2f, 0.95f}};
  float elapsed = 0.0f;
  for (const Mark& m : marks) {
    // Marks count from the show, so only the difference is run: 0.35 - 0.15 = 0.2 s for the
    // second.
    RunFor(m.at - elapsed);
    elapsed = m.at;
    SCOPED_TRACE(m.at);
    ASSERT_TRUE(node);
    EXPECT_GE(Alpha(*toast), m.minAlpha);
    EXPECT_LE(Alpha(*toast), m.maxAlpha);
  }
  RunFor(2.05f - elapsed);
  EXPECT_TRUE(node) << "still there just before 2.1 s";
  RunFor(0.1f);
  EXPECT_FALSE(node) << "gone after 2.1 s";
  EXPECT_FALSE(ToastUtil::current());
}

TEST_F(ToastShow, CancelTakesOnlyTheNewestAndTwiceDoesNothing) {
  engine.Frame(testing::kShellFrame);
  ToastUtil::show("first");
  engine::Ref<engine::Node> first = &Toasts().back()->GetNode();
  RunFor(0.5f);
  ToastUtil::show("second");
  engine::Ref<engine::Node> second = &ToastUtil::current()->GetNode();
  RunFor(0.2f);
  EXPECT_EQ(Toasts().size(), 2u) << "toasts overlap, not queued";

  ToastUtil::Cancel();  // mid fade-in of the second
  // The second call must not move on to the older toast, which is still showing.
  ToastUtil::Cancel();
  engine.Frame(testing::kShellFrame);
  EXPECT_FALSE(second);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetComponent<UIToast>()->canvas->Alpha(), 1.0f);

  // The first toast is now at least 2.2 s old, past its life of about 2.1 s.
  RunFor(1.5f);
  EXPECT_FALSE(first) << "the first ends on its own";
  EXPECT_EQ(LogCount(engine::LogLevel::kError), 0);
  EXPECT_EQ(LogCount(engine::LogLevel::kException), 0);
}

}  // namespace
}  // namespace dribo
