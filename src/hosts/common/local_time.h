// The local date and time as the device leaderboard writes it.
#pragma once

#include <string>

namespace dribo::hosts {

/// The local date and time now, "YYYY-MM-DD HH:MM" (the wall clock, not the game's); "" when the
/// system cannot tell.
std::string LocalDateTimeNow();

}  // namespace dribo::hosts
