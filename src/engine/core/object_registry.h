// ObjectRegistry: the ids behind weak handles, kept in a slot table. Each registered object gets a
// slot and a generation; unregistering bumps the generation so every handle to it reads absent
// from then on.
// Owned by a scene; one thread only.
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/slot_table.h"

namespace engine {

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  /// Gives `object` an id and an identity key. The object must not be registered yet.
  void Register(Object& object);

  /// Frees the object's slot; handles to it read absent afterwards. Unregistered objects are
  /// ignored.
  void Unregister(Object& object);

  /// The live object with this id, or nullptr.
  Object* Find(ObjectId id) const {
    Object* const* slot = slots_.Find(id.index, id.generation);
    return slot != nullptr ? *slot : nullptr;
  }

  /// Number of registered objects.
  int LiveCount() const { return slots_.LiveCount(); }

 private:
  SlotTable<Object*> slots_;
  std::int32_t nextKey_ = 1;
};

}  // namespace engine
