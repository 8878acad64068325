/*
 * Checks how long the frame loop is told to sleep after a frame and how a portrait window is sized
 * for a display. A FramePacer carries its opinion of vsync from one SleepAfter call to the next.
 * The number and order of calls in a test therefore matter, and each test builds its own pacers.
 */
#include "engine/window/frame_pacer.h"

#include <gtest/gtest.h>

#include "engine/window/render_target.h"

namespace {

using engine::FramePacer;

TEST(FramePacer, WithoutVsyncSleepsTheRestOfASixtiethOfASecond) {
  FramePacer pacer(false);
  EXPECT_NEAR(pacer.SleepAfter(0.004f, false), FramePacer::kTargetSeconds - 0.004f, 1e-6f);
  EXPECT_EQ(pacer.SleepAfter(0.05f, false), 0.0f);  // a long frame: no sleep
}

TEST(FramePacer, TrustsVsyncThatWaitsAndDropsVsyncThatDoesNot) {
  FramePacer waits(true);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(waits.SleepAfter(1.0f / 60.0f, false), 0.0f);
  EXPECT_TRUE(waits.TrustsVsync());

  FramePacer ignored(true);
  // Frames of 1 ms show that nothing waited for the display, so after thirty of them the next call
  // asks for about 15.7 ms of sleep.
  for (int i = 0; i < 30; ++i) ignored.SleepAfter(0.001f, false);
  EXPECT_FALSE(ignored.TrustsVsync());
  EXPECT_GT(ignored.SleepAfter(0.001f, false), 0.01f);
}

TEST(FramePacer, SleepsWhileMinimisedEvenWithVsync) {
  FramePacer pacer(true);
  EXPECT_GT(pacer.SleepAfter(0.0f, true), 0.01f);
}

TEST(FramePacer, FramesNotPresentedSleepWithVsyncAndDoNotCountAgainstIt) {
  FramePacer pacer(true);
  // An idle screen presents nothing: those quick frames sleep, and vsync is still trusted after.
  for (int i = 0; i < 100; ++i) {
    EXPECT_NEAR(pacer.SleepAfter(0.001f, false, false), FramePacer::kTargetSeconds - 0.001f, 1e-6f);
  }
  for (int i = 0; i < 30; ++i) EXPECT_EQ(pacer.SleepAfter(1.0f / 60.0f, false, true), 0.0f);
  EXPECT_TRUE(pacer.TrustsVsync());
}

TEST(FitPortrait, NineBySixteenAtMostOfTheDisplay) {
  struct Case {
    int usableWidth, usableHeight, width, height;
  };
  const Case cases[] = {
      {1920, 1040, 497, 884},  // 85 % of the height
      {1280, 1024, 489, 870},
      {400, 1500, 380, 675},  // too narrow: fits the width instead
      {0, 0, 1, 1},
  };
  // For 1920x1040 the height is 0.85 * 1040 = 884 and the width 884 * 9 / 16 = 497.25, cut to 497.
  for (const Case& c : cases) {
    const engine::PixelSize size = engine::FitPortrait(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
}

}  // namespace
