// Options of the page, from the query of its address ("?autoplay&seed=1&games=2&speed=20"): the
// desktop program's --autoplay, --seed and --games, and `speed`, the frames autoplay runs in each
// browser frame (so that a whole game takes seconds). Keys without a value are switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/desktop/options.h"

namespace dribo::web {

struct PageOptions {
  desktop::Options game;
  /// Frames run per browser frame (autoplay only; 1 plays at the display's pace).
  int framesPerBrowserFrame = 1;
};

/// Parses `query` (with or without its leading '?'); on bad input returns nothing and sets
/// `error`.
std::optional<PageOptions> ParsePageQuery(std::string_view query, std::string& error);

}  // namespace dribo::web
