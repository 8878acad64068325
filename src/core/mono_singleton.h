// MonoSingleton<T, policy, Base>: a component base that makes the one component of kind T reachable
// from anywhere through T::Instance(). The instance is set when a T awakes and cleared when that T
// is destroyed. Derive as `class X : public MonoSingleton<X, SingletonPolicy::kLastWins>`, or name
// the component class X builds on as Base.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace dribo {

/// What a T that awakes while another T is the instance does.
enum class SingletonPolicy {
  /// It becomes the instance; the earlier one stays alive but is no longer reached.
  kLastWins,
  /// The earlier one stays the instance, and the newcomer destroys its own node.
  kFirstWins,
};

template <class T, SingletonPolicy kPolicy, class Base = engine::Component>
class MonoSingleton : public Base {
 public:
  ~MonoSingleton() override {
    if (instance_ == this) instance_ = nullptr;
  }

  /// The registered T; nullptr until one awakes and again once it is destroyed.
  static T* Instance() { return instance_; }

  void Awake() override { Register(); }

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton&) = default;

  /// Registers this T as the policy says. False when an earlier T stays the instance: this one's
  /// node is then being destroyed, and an overriding Awake should do no more.
  bool Register() {
    if constexpr (kPolicy == SingletonPolicy::kFirstWins) {
      if (instance_ != nullptr && instance_ != this) {
        this->GetScene().Destroy(this->GetNode());
        return false;
      }
    }
    instance_ = static_cast<T*>(this);
    return true;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace dribo
