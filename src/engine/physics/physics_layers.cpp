/*
 * Converts between layer indices and names, the two functions being inverse for every index from 0
 * to 31.
 */
#include "engine/physics/physics_layers.h"

#include <charconv>

namespace engine {

namespace {
constexpr std::string_view kDefaultName = "Default";
constexpr std::string_view kNumberedPrefix = "Layer";
}  // namespace

int NameToLayer(std::string_view name) {
  if (name == kDefaultName) return 0;
  if (!name.starts_with(kNumberedPrefix)) return -1;
  const std::string_view digits = name.substr(kNumberedPrefix.size());
  // Plain decimal only: "Layer08" or "Layer+8" name no layer.
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return -1;
  int layer = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), layer);
  // Overflow sets the error, and trailing text leaves end short: "Layer3x" parses 3 but stops at
  // x.
  if (error != std::errc{} || end != digits.data() + digits.size()) return -1;
  // "Layer0" is refused here because index 0 answers only to "Default"; "Layer32" is past the last
  // layer.
  return layer >= 1 && layer < kLayerCount ? layer : -1;
}

std::string LayerToName(int layer) {
  if (layer == 0) return std::string(kDefaultName);
  if (layer < 1 || layer >= kLayerCount) return {};
  return std::string(kNumberedPrefix) + std::to_string(layer);
}

}  // namespace engine
