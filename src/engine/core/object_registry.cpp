#include "engine/core/object_registry.h"

#include "engine/core/assert.h"

namespace engine {

void ObjectRegistry::Register(Object& object) {
  ENGINE_ASSERT(object.registry_ == nullptr);
  std::uint32_t index;
  if (freeHead_ != kNoFree) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object = &object;
  object.id_ = {index, slot.generation};
  object.key_ = nextKey_++;
  if (nextKey_ <= 0) nextKey_ = 1;  // keys stay positive; wrapping needs two billion objects
  object.registry_ = this;
  ++live_;
}

void ObjectRegistry::Unregister(Object& object) {
  if (object.registry_ != this) return;
  Slot& slot = slots_[object.id_.index];
  ENGINE_ASSERT(slot.object == &object);
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  slot.nextFree = freeHead_;
  freeHead_ = object.id_.index;
  object.id_ = {};
  object.registry_ = nullptr;
  --live_;
}

}  // namespace engine
