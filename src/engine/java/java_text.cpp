#include "engine/java/java_text.h"

#include <string>

#include "engine/java/java_error.h"
#include "engine/java/modified_utf8.h"

namespace engine::java {

namespace {

/// The String that the no-argument method `method` of `type` returns for `object`, or "" when
/// it returns null or cannot be had (whatever goes wrong is cleared, not thrown: this runs while
/// another failure is being described).
std::string CallStringGetter(JNIEnv* env, jobject object, const char* type, const char* method) {
  LocalRef<jclass> found(env, env->FindClass(type));
  jmethodID id = found ? env->GetMethodID(found.get(), method, "()Ljava/lang/String;") : nullptr;
  if (id == nullptr) {
    env->ExceptionClear();
    return "";
  }
  LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(object, id)));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "";
  }
  return ToUtf8(env, text.get());
}

}  // namespace

LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view utf8) {
  const std::string modified = ToModifiedUtf8(utf8);
  LocalRef<jstring> made(env, env->NewStringUTF(modified.c_str()));
  if (!made) {
    ThrowIfPending(env, "making a Java string");
    throw JavaError("making a Java string", "", "");
  }
  return made;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
  if (text == nullptr) return "";
  const jsize units = env->GetStringLength(text);
  const jsize bytes = env->GetStringUTFLength(text);
  std::string modified(static_cast<std::size_t>(bytes) + 1, '\0');  // the JVM adds a NUL
  env->GetStringUTFRegion(text, 0, units, modified.data());
  ThrowIfPending(env, "reading a Java string");
  modified.resize(static_cast<std::size_t>(bytes));
  return FromModifiedUtf8(modified);
}

void ThrowIfPending(JNIEnv* env, const std::string& context) {
  if (!env->ExceptionCheck()) return;
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();  // cleared before anything else is asked of the JVM
  LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
  std::string javaClass = CallStringGetter(env, type.get(), "java/lang/Class", "getName");
  std::string message = CallStringGetter(env, thrown.get(), "java/lang/Throwable", "getMessage");
  throw JavaError(context, std::move(javaClass), std::move(message));
}

}  // namespace engine::java
