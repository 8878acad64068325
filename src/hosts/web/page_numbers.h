// The browser's number conventions (Intl.NumberFormat of the player's locale) as the engine's
// NumberConventions.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/number_format.h"

namespace dribo::web {

/// Conventions from the parts the browser formats a large number into: its decimal and group
/// separators ("" when it does not group) and the sizes of its digit groups from the right
/// ({3, 3, 3, 1} for "1,234,567,890"; the leftmost group may be short).
engine::NumberConventions ConventionsFromParts(const std::string& decimal, const std::string& group,
                                               const std::vector<int>& groupSizesFromRight);

}  // namespace dribo::web
