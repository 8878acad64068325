// Ref<T>: a weak handle to a node or component. It reads as absent (nullptr) once its object is
// destroyed, so holders never dangle. Cheap to copy; no allocation.
//
// While a node tree is being copied (Scene::Instantiate), every handle copied as part of a
// component is recorded, and afterwards handles that point inside the original tree are pointed at
// the matching objects of the copy. Components therefore hold references as Ref members.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/object.h"
#include "engine/core/object_registry.h"

namespace engine {

class RefBase;

namespace detail {
/// Collects the handles copied while a tree is copied; see Scene::Instantiate.
class RefRecorder {
 public:
  std::vector<RefBase*> copied;
};
RefRecorder*& ActiveRefRecorder();
}  // namespace detail

class RefBase {
 public:
  /// The object, or nullptr when absent.
  Object* GetObject() const { return registry_ ? registry_->Find(id_) : nullptr; }
  ObjectId Id() const { return id_; }

 protected:
  RefBase() = default;
  explicit RefBase(const Object* object) {
    if (object != nullptr) {
      registry_ = object->Registry();
      id_ = object->Id();
    }
  }
  RefBase(const RefBase& other) : registry_(other.registry_), id_(other.id_) { Record(); }
  RefBase& operator=(const RefBase& other) = default;

 private:
  friend class Scene;
  void Record() {
    if (detail::RefRecorder* recorder = detail::ActiveRefRecorder())
      recorder->copied.push_back(this);
  }

  const ObjectRegistry* registry_ = nullptr;
  ObjectId id_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object) {}
  Ref(const Ref& other) = default;
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other.Get()) {}
  Ref& operator=(const Ref& other) = default;

  /// The object, or nullptr once it is destroyed (or never set).
  T* Get() const { return static_cast<T*>(GetObject()); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* object = Get();
    ENGINE_ASSERT(object != nullptr);
    return object;
  }
  T& operator*() const { return *operator->(); }

  bool operator==(const Ref& other) const { return Id() == other.Id(); }
  bool operator==(const T* object) const { return Get() == object; }
};

}  // namespace engine
