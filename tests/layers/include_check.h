// The include check: reads the layer table (src/layers.txt) and every include line of a source
// tree, and reports each include the table does not allow, each private (`detail/`) header reached
// from another unit, each source file that belongs to no unit, and any cycle among engine units.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

/// The table: each unit and the units it sits on, as written.
struct LayerTable {
  std::map<std::string, std::vector<std::string>> sitsOn;
  /// Lines that could not be read, as "line N: reason".
  std::vector<std::string> errors;
};

/// Reads a table in the format of src/layers.txt.
LayerTable ParseLayerTable(std::string_view text);

/// The unit a path relative to the source root belongs to ("" for none): the longest unit of the
/// table whose folder holds it.
std::string UnitOf(const LayerTable& table, std::string_view path);

/// Every unit `unit` may include: itself and everything it sits on, directly or not. A name with
/// no line of its own stands for every unit below it.
std::vector<std::string> Reachable(const LayerTable& table, const std::string& unit);

/// One include the table does not allow.
struct Violation {
  std::string file;  // relative to the source root
  int line = 0;
  std::string include;
  std::string reason;
};

/// Checks every .h and .cpp under `sourceRoot` against `table`.
std::vector<Violation> CheckIncludes(const std::filesystem::path& sourceRoot,
                                     const LayerTable& table);

/// A cycle among the units whose names start with `prefix` ("a -> b -> a"), or "" when none.
std::string FindCycle(const LayerTable& table, std::string_view prefix);

}  // namespace layers
