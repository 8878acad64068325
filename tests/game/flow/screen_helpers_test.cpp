// The timer's text: minutes and seconds with a leading zero below ten, minutes not capped.
#include "game/flow/screen_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace dribo {
namespace {

struct TimerCase {
  std::int32_t seconds;
  const char* text;
};

TEST(TimerToMMSS, FormatsMinutesAndSeconds) {
  const TimerCase cases[] = {
      {0, "00:00"},   {9, "00:09"},           {10, "00:10"},           {59, "00:59"},
      {60, "01:00"},  {65, "01:05"},          {599, "09:59"},          {600, "10:00"},
      {609, "10:09"}, {62 * 60 + 5, "62:05"}, {99 * 60 + 59, "99:59"}, {100 * 60 + 5, "100:05"},
      {-5, "00:00"},  {-1, "00:00"},
  };
  for (const TimerCase& c : cases) {
    EXPECT_EQ(CommUtil::TimerToMMSS(c.seconds), c.text) << c.seconds << " s";
  }
}

}  // namespace
}  // namespace dribo
