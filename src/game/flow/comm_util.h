// CommUtil: the timer's text of a count of seconds, "MM:SS" with minutes growing past 99.
#pragma once

#include <cstdint>
#include <string>

namespace dribo {

struct CommUtil {
  /// Negative counts as 0; 65 gives "01:05", 6005 gives "100:05".
  static std::string TimerToMMSS(std::int32_t seconds);
};

}  // namespace dribo
