/*
 * Turns a class name into a global reference and supports the static calls made on it. Find
 * resolves the class through the given JavaVm; each call then converts its arguments to JavaValue,
 * gets a method id from StaticMethod and ends in CheckCall. The handle keeps a pointer to its
 * JavaVm, which must outlive it.
 */
#include "engine/java/java_class.h"

#include <fmt/format.h>

#include <utility>

#include "engine/java/java_error.h"
#include "engine/java/java_text.h"
#include "engine/java/java_vm.h"
#include "engine/java/local_ref.h"

namespace engine::java {

namespace detail {

JavaValue::JavaValue(JNIEnv* env, std::string_view text) {
  value_.l = NewJavaString(env, text).Release();
  // Set only by the constructors that make a reference; it marks value_.l as owned.
  env_ = env;
}

JavaValue::JavaValue(JNIEnv* env, const std::vector<std::string>& texts) {
  LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
  ThrowIfPending(env, "finding java.lang.String");
  LocalRef<jobjectArray> array(
      env, env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr));
  ThrowIfPending(env, "making a Java String[]");
  // The array keeps its elements alive, so each string's local reference can go at the end of its
  // pass, however long the list is.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const LocalRef<jstring> text = NewJavaString(env, texts[i]);
    env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), text.get());
    ThrowIfPending(env, "filling a Java String[]");
  }
  value_.l = array.Release();
  env_ = env;
}

JavaValue::~JavaValue() {
  // value_ is a union, so env_ is tested first: for a number or flag, value_.l would be no
  // reference at all.
  if (env_ != nullptr && value_.l != nullptr) env_->DeleteLocalRef(value_.l);
}

}  // namespace detail

JavaClass JavaClass::Find(JavaVm& vm, const std::string& slashName) {
  JNIEnv* env = vm.Env();
  LocalRef<jclass> local(env, vm.FindClass(env, slashName.c_str()));
  const std::string context = fmt::format("Java class {} not found", slashName);
  // A pending Java exception is reported first, with its class and message; the null check below
  // covers a lookup that failed without one.
  ThrowIfPending(env, context);
  if (!local) throw JavaError(context, "", "");
  // The local reference ends with this function; the global one stays valid across later calls.
  auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
  if (global == nullptr) throw JavaError("keeping Java class " + slashName, "", "");
  return JavaClass(vm, slashName, global);
}

JavaClass::JavaClass(JavaVm& vm, std::string name, jclass global)
    : vm_(&vm), name_(std::move(name)), class_(global) {}

JavaClass::~JavaClass() {
  // Null after a move, when another handle owns the reference.
  if (class_ == nullptr) return;
  // A process going down may have no VM left to ask; the reference then goes with it.
  JNIEnv* env = nullptr;
  try {
    env = vm_->Env();
  } catch (const JavaError&) {
    return;
  }
  env->DeleteGlobalRef(class_);
}

JavaClass::JavaClass(JavaClass&& other) noexcept
    : vm_(other.vm_),
      name_(std::move(other.name_)),
      class_(std::exchange(other.class_, nullptr)),
      methods_(std::move(other.methods_)) {}

JavaClass& JavaClass::operator=(JavaClass&& other) noexcept {
  if (this != &other) {
    // Takes over the old reference and releases it when this block ends.
    JavaClass gone(std::move(*this));
    vm_ = other.vm_;
    name_ = std::move(other.name_);
    class_ = std::exchange(other.class_, nullptr);
    methods_ = std::move(other.methods_);
  }
  return *this;
}

JNIEnv* JavaClass::Env() const {
  return vm_->Env();
}

jmethodID JavaClass::StaticMethod(JNIEnv* env, std::string_view method,
                                  std::string_view signature) const {
  for (const Method& known : methods_) {
    if (known.name == method && known.signature == signature) return known.id;
  }
  std::string name(method);
  // JNI wants NUL-terminated text: the name is copied for that, while signature must already end
  // in NUL, as those of JavaSignature do.
  const jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature.data());
  const std::string context =
      fmt::format("Java static method {}.{}{} not found", name_, method, signature);
  ThrowIfPending(env, context);
  if (id == nullptr) throw JavaError(context, "", "");
  // Only successful lookups are kept. The id stays valid because class_ keeps the class loaded.
  // The list has no lock, so calls on one handle must not overlap.
  methods_.push_back(Method{std::move(name), signature, id});
  return id;
}

void JavaClass::CheckCall(JNIEnv* env, std::string_view method, std::string_view signature) const {
  // Leaves before the context is formatted, so a successful call does not pay for it.
  if (!env->ExceptionCheck()) return;
  ThrowIfPending(env, fmt::format("Java call {}.{}{}", name_, method, signature));
}

}  // namespace engine::java
