// ObjectRegistry: the slot table behind weak handles. Each registered object gets a slot and a
// generation; unregistering bumps the generation so every handle to it reads absent from then on.
// Owned by a scene; one thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  /// Gives `object` an id and an identity key. The object must not be registered yet.
  void Register(Object& object);

  /// Frees the object's slot; handles to it read absent afterwards. Unregistered objects are ignored.
  void Unregister(Object& object);

  /// The live object with this id, or nullptr.
  Object* Find(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

  /// Number of registered objects.
  int LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
  };

  static constexpr std::uint32_t kNoFree = 0xFFFFFFFFu;

  std::vector<Slot> slots_;
  std::uint32_t freeHead_ = kNoFree;
  std::int32_t nextKey_ = 1;
  int live_ = 0;
};

}  // namespace engine
