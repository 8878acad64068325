// MonoSingleton<T>: a component base that makes the one component of kind T reachable from
// anywhere through T::Instance(). Derive as `class X : public MonoSingleton<X>`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace dribo {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  ~MonoSingleton() override {
    if (registrant_ == this) {
      registrant_ = nullptr;
      instance_ = nullptr;
    }
  }

  /// The component of type T on the node of the most recently created MonoSingleton<T>; nullptr
  /// until one is created and again once that one is destroyed.
  static T* Instance() { return instance_; }

  /// Registers the T found on this node as the instance.
  void Awake() override {
    instance_ = GetNode().template GetComponent<T>();
    registrant_ = this;
  }

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton& other) : engine::Component(other) {}

 private:
  static inline T* instance_ = nullptr;
  static inline const MonoSingleton* registrant_ = nullptr;
};

}  // namespace dribo
