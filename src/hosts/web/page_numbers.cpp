/*
 * Turns the pieces of one formatted sample number into grouping rules, one char per size, with
 * equal neighbours merged because the last size repeats.
 */
#include "hosts/web/page_numbers.h"

namespace dribo::web {

engine::NumberConventions ConventionsFromParts(const std::string& decimal, const std::string& group,
                                               const std::vector<int>& groupSizesFromRight) {
  engine::NumberConventions conventions;
  conventions.decimalPoint = decimal.empty() ? "." : decimal;
  conventions.groupSeparator = group;
  conventions.grouping.clear();
  // Every group but the leftmost is whole; the last whole size repeats.
  if (!group.empty()) {
    // {3, 2, 2, 1} gives 3 then 2: the leftmost 1 is left out and the second 2 adds nothing.
    for (std::size_t i = 0; i + 1 < groupSizesFromRight.size(); ++i) {
      const int size = groupSizesFromRight[i];
      if (size < 1 || size > 9) break;
      if (conventions.grouping.empty() || conventions.grouping.back() != static_cast<char>(size)) {
        conventions.grouping.push_back(static_cast<char>(size));
      }
    }
  }
  // With no usable size there is nothing to group by, so the separator goes too.
  if (conventions.grouping.empty()) conventions.groupSeparator.clear();
  return conventions;
}

}  // namespace dribo::web
