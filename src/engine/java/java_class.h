// JavaClass: a handle to one Java class, found by name once and kept as a global reference, with
// static calls by method name. A call builds its JNI signature from its argument types (see
// java_signature.h), looks the method up once per name and signature, frees every local reference
// it made before it returns, and turns a Java exception into a JavaError carrying the exception's
// class and message (the JVM is left with none pending). Main thread only: it uses the
// environment of CurrentJavaVm(). Needs nothing of the engine.
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/java_signature.h"

namespace engine::java {

class JavaVm;

namespace detail {

/// One argument as a jvalue; owns the local reference a String or String[] needs.
class JavaValue {
 public:
  JavaValue(JNIEnv* env, std::string_view text);
  JavaValue(JNIEnv* env, const std::vector<std::string>& texts);
  JavaValue(JNIEnv*, std::int32_t number) { value_.i = number; }
  JavaValue(JNIEnv*, std::int64_t number) { value_.j = number; }
  JavaValue(JNIEnv*, bool flag) { value_.z = flag ? JNI_TRUE : JNI_FALSE; }
  ~JavaValue();
  JavaValue(const JavaValue&) = delete;
  JavaValue& operator=(const JavaValue&) = delete;

  jvalue Get() const { return value_; }

 private:
  JNIEnv* env_ = nullptr;  // set when value_.l is a local reference this value owns
  jvalue value_{};
};

}  // namespace detail

class JavaClass {
 public:
  /// Finds the class `slashName` ("com/dribo/app_module_core/KorvaBridge") through `vm`; throws
  /// JavaError naming it when it is not there.
  static JavaClass Find(JavaVm& vm, const std::string& slashName);

  ~JavaClass();
  JavaClass(JavaClass&& other) noexcept;
  JavaClass& operator=(JavaClass&& other) noexcept;
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;

  /// The class's name with slashes, as it was found.
  const std::string& Name() const { return name_; }
  /// The global reference; valid as long as this handle.
  jclass Get() const { return class_; }

  /// Calls the static method `method` with `args`; returns its result (void or bool). Throws
  /// JavaError when the method is not there or throws.
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "a result is void or bool");
    constexpr std::string_view signature = JavaSignature<R, Args...>();
    JNIEnv* env = Env();
    const jmethodID id = StaticMethod(env, method, signature);
    const detail::JavaValue held[sizeof...(Args) + 1] = {detail::JavaValue(env, Pass(args))...,
                                                         detail::JavaValue(env, false)};
    jvalue values[sizeof...(Args) + 1];
    for (std::size_t i = 0; i < sizeof...(Args); ++i) values[i] = held[i].Get();
    if constexpr (std::is_void_v<R>) {
      env->CallStaticVoidMethodA(class_, id, values);
      CheckCall(env, method, signature);
    } else {
      const jboolean result = env->CallStaticBooleanMethodA(class_, id, values);
      CheckCall(env, method, signature);
      return result == JNI_TRUE;
    }
  }

 private:
  struct Method {
    std::string name;
    std::string_view signature;  // static storage: made by JavaSignature
    jmethodID id;
  };

  JavaClass(JavaVm& vm, std::string name, jclass global);

  /// Texts of any string kind travel as std::string_view; other types as they are.
  static std::string_view Pass(const std::string& text) { return text; }
  static std::string_view Pass(std::string_view text) { return text; }
  static std::string_view Pass(const char* text) { return text; }
  template <class T>
  static const T& Pass(const T& value) {
    return value;
  }

  JNIEnv* Env() const;
  /// The method's id, looked up on its first call; throws JavaError naming it when it is missing.
  jmethodID StaticMethod(JNIEnv* env, std::string_view method, std::string_view signature) const;
  /// Throws JavaError for an exception the call left pending.
  void CheckCall(JNIEnv* env, std::string_view method, std::string_view signature) const;

  JavaVm* vm_ = nullptr;
  std::string name_;
  jclass class_ = nullptr;
  mutable std::vector<Method> methods_;
};

}  // namespace engine::java
