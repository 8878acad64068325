// Physics layers: 32 layers known by index, named "Default" (0) and "Layer1" to "Layer31". A
// collider's layer is its node's Node::Layer(); which layer pairs collide is a setting of the
// PhysicsWorld. Layer masks select layers for queries, one bit per layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

/// One bit per layer: bit n set selects layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The mask of one layer; 0 for an index outside 0 to 31.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

/// The index of the layer with this name (names are case-sensitive), or -1 when there is none.
int NameToLayer(std::string_view name);

/// The name of layer `layer`; empty for an index outside 0 to 31.
std::string LayerToName(int layer);

}  // namespace engine
