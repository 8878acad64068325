/*
 * Formats the system's wall clock in the local time zone, to the minute, using the reentrant
 * localtime_r.
 */
#include "hosts/common/local_time.h"

#include <ctime>

namespace dribo::hosts {

std::string LocalDateTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "";
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace dribo::hosts
