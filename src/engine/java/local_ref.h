// LocalRef: owns one JNI local reference and deletes it when it goes, so that a loop of calls
// made from native code (where no Java frame returns to free them) never grows the JVM's local
// reference table. Move-only. Needs nothing of the engine.
#pragma once

#include <jni.h>

#include <utility>

namespace engine::java {

template <class T = jobject>
class LocalRef {
 public:
  LocalRef() = default;
  /// Takes `ref` (a local reference of `env`, or nullptr).
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() { Reset(); }
  LocalRef(LocalRef&& other) noexcept
      : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRef& operator=(LocalRef&& other) noexcept {
    if (this != &other) {
      Reset();
      env_ = other.env_;
      ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

  /// Gives the reference up without deleting it.
  T Release() { return std::exchange(ref_, nullptr); }

  /// Deletes the reference now.
  void Reset() {
    if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
    ref_ = nullptr;
  }

 private:
  JNIEnv* env_ = nullptr;
  T ref_ = nullptr;
};

}  // namespace engine::java
