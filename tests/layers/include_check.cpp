/*
 * Turns the text of a layer table into a map from each unit to the names it sits on, then holds a
 * source tree, and the table itself, against that map. Names are stored as written; a folder name
 * is widened into units by one shared helper whenever the parser's last pass, the reachability
 * walk or the cycle search meets it. The include check finds a file's unit by longest matching
 * folder, works out what that unit reaches and tests its quoted includes. Bad table lines only
 * land in the table's error list, so callers must look there themselves.
 */
#include "include_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace layers {

namespace {

std::string Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(begin, end - begin + 1));
}

// The slash test keeps "low/basement/x.h" out of "low/base". A path equal to the folder is not
// under it.
bool IsUnder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
         path[folder.size()] == '/';
}

/// The units a name on the right of a line stands for: itself, or every unit below it (a unit
/// that names a folder holding itself sits on the others there).
std::vector<std::string> Expand(const LayerTable& table, const std::string& name) {
  // A name with its own line means that unit alone, even when other units lie below it.
  if (table.sitsOn.count(name) != 0) return {name};
  std::vector<std::string> units;
  for (const auto& [unit, below] : table.sitsOn) {
    if (IsUnder(unit, name)) units.push_back(unit);
  }
  // An empty result is how the parser recognises an unknown name.
  return units;
}

/// The folder after `detail/` starts is private; returns the part of `path` before it, or "".
std::string PrivateOwner(std::string_view path) {
  const auto at = path.find("/detail/");
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

}  // namespace

LayerTable ParseLayerTable(std::string_view text) {
  LayerTable table;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The comment goes before trimming, so a line holding only a comment becomes empty and is
    // skipped, yet still counts in the line number.
    const std::string content = Trim(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    const auto colon = content.find(':');
    const std::string unit = colon == std::string::npos ? "" : Trim(content.substr(0, colon));
    if (unit.empty()) {
      table.errors.push_back("line " + std::to_string(number) + ": expected '<unit>: <units>'");
      continue;
    }
    // The first listing stays; the names on the repeated line are dropped.
    if (table.sitsOn.count(unit) != 0) {
      table.errors.push_back("line " + std::to_string(number) + ": " + unit + " listed twice");
      continue;
    }
    // Indexing creates the entry even when no names follow, which makes "low/base:" a known unit
    // that sits on nothing.
    std::vector<std::string>& below = table.sitsOn[unit];
    std::istringstream names(content.substr(colon + 1));
    for (std::string name; names >> name;) below.push_back(name);
  }
  // Names are checked only after the last line is read, so a unit may sit on one listed further
  // down.
  for (const auto& [unit, below] : table.sitsOn) {
    for (const std::string& name : below) {
      if (Expand(table, name).empty()) table.errors.push_back(unit + ": unknown unit " + name);
    }
  }
  return table;
}

std::string UnitOf(const LayerTable& table, std::string_view path) {
  std::string best;
  for (const auto& [unit, below] : table.sitsOn) {
    if (IsUnder(path, unit) && unit.size() > best.size()) best = unit;
  }
  return best;
}

std::vector<std::string> Reachable(const LayerTable& table, const std::string& unit) {
  std::set<std::string> seen;
  std::vector<std::string> pending{unit};
  while (!pending.empty()) {
    const std::string next = pending.back();
    pending.pop_back();
    // A unit is expanded once, so the walk ends even when the table holds a cycle.
    if (!seen.insert(next).second) continue;
    const auto found = table.sitsOn.find(next);
    if (found == table.sitsOn.end()) continue;
    for (const std::string& name : found->second) {
      for (const std::string& below : Expand(table, name)) {
        if (below != next) pending.push_back(below);
      }
    }
  }
  return {seen.begin(), seen.end()};
}

std::vector<Violation> CheckIncludes(const std::filesystem::path& sourceRoot,
                                     const LayerTable& table) {
  namespace fs = std::filesystem;
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Violation> violations;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, sourceRoot).generic_string();
    const std::string unit = UnitOf(table, relative);
    if (unit.empty()) {
      violations.push_back({relative, 0, "", "belongs to no unit of the layer table"});
      continue;
    }
    const std::vector<std::string> allowed = Reachable(table, unit);
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, includeLine)) continue;
      const std::string include = match[1];
      // Includes beside the file stay in its unit; those that are not under the root are not ours.
      if (!fs::exists(sourceRoot / include)) continue;
      const std::string target = UnitOf(table, include);
      if (target.empty() || target == unit) continue;
      // Privacy is tested before reach: "top" may include low/base, yet low/base/detail/hidden.h
      // is still reported.
      if (!PrivateOwner(include).empty()) {
        violations.push_back({relative, number, include, "private to " + target});
      } else if (std::find(allowed.begin(), allowed.end(), target) == allowed.end()) {
        violations.push_back({relative, number, include, unit + " may not include " + target});
      }
    }
  }
  return violations;
}

std::string FindCycle(const LayerTable& table, std::string_view prefix) {
  // Depth-first search over the units under `prefix`, following what each sits on.
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    const auto found = table.sitsOn.find(unit);
    if (found != table.sitsOn.end()) {
      for (const std::string& name : found->second) {
        for (const std::string& below : Expand(table, name)) {
          // A folder name may expand to the unit itself, which is no cycle. Units outside the
          // prefix are not followed, so a cycle running through one is not found.
          if (below == unit || below.rfind(prefix, 0) != 0) continue;
          // Meeting a unit on the current path closes a cycle. Units before it are left out: with
          // path a, b, c and next unit b, the text is "b -> c -> b".
          if (state[below] == 1) {
            const auto from = std::find(path.begin(), path.end(), below);
            for (auto it = from; it != path.end(); ++it) cycle += *it + " -> ";
            cycle += below;
            return true;
          }
          if (state[below] == 0 && visit(below)) return true;
        }
      }
    }
    path.pop_back();
    // Done means no cycle was found from here, so later visits can skip it.
    state[unit] = 2;
    return false;
  };
  for (const auto& [unit, below] : table.sitsOn) {
    if (unit.rfind(prefix, 0) == 0 && state[unit] == 0 && visit(unit)) return cycle;
  }
  return {};
}

}  // namespace layers
