/*
 * Ties an object to a slot whose index and generation form its id, and unties it again.
 */
#include "engine/core/object_registry.h"

#include "engine/core/assert.h"

namespace engine {

void ObjectRegistry::Register(Object& object) {
  ENGINE_ASSERT(object.registry_ == nullptr);
  const std::uint32_t index = slots_.Acquire();
  slots_[index] = &object;
  object.id_ = {index, slots_.Generation(index)};
  object.key_ = nextKey_++;
  if (nextKey_ <= 0) nextKey_ = 1;  // keys stay positive; wrapping needs two billion objects
  object.registry_ = this;
}

void ObjectRegistry::Unregister(Object& object) {
  if (object.registry_ != this) return;
  ENGINE_ASSERT(slots_[object.id_.index] == &object);
  slots_.Release(object.id_.index);
  object.id_ = {};
  // Clearing this lets the same object be registered again, as a scene does with reused copies.
  object.registry_ = nullptr;
}

}  // namespace engine
