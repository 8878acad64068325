// Built only for Android (see src/CMakeLists.txt): SDL_AndroidGetJNIEnv and the activity exist
// there alone.
#ifdef __ANDROID__

#include "engine/java/android_java_vm.h"

#include <SDL_system.h>

#include <string>

#include "engine/java/java_error.h"
#include "engine/java/java_text.h"
#include "engine/java/local_ref.h"

namespace engine::java {

JNIEnv* AndroidJavaVm::Env() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (env == nullptr) throw JavaError("SDL has no JNI environment for this thread", "", "");
  return env;
}

// Goes through the activity's class loader, because JNI's FindClass on a natively attached thread
// typically sees only system classes. The result is a local reference, and the Java exception
// behind a failed lookup stays pending for the caller.
jclass AndroidJavaVm::FindClass(JNIEnv* env, const char* slashName) {
  LocalRef<jobject> activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
  // With no activity there is no loader to ask, so the plain JNI lookup is used, which takes the
  // slash form.
  if (!activity) return env->FindClass(slashName);
  LocalRef<jclass> activityClass(env, env->GetObjectClass(activity.get()));
  jmethodID getLoader =
      env->GetMethodID(activityClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
  if (getLoader == nullptr) return nullptr;
  LocalRef<jobject> loader(env, env->CallObjectMethod(activity.get(), getLoader));
  // Most JNI calls are not allowed while an exception is pending, so the lookup stops here.
  if (env->ExceptionCheck()) return nullptr;
  LocalRef<jclass> loaderClass(env, env->GetObjectClass(loader.get()));
  jmethodID loadClass =
      env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  if (loadClass == nullptr) return nullptr;
  std::string dotted(slashName);
  // ClassLoader.loadClass expects dots where JNI uses slashes: java/lang/String becomes
  // java.lang.String.
  for (char& c : dotted) {
    if (c == '/') c = '.';
  }
  const LocalRef<jstring> name = NewJavaString(env, dotted);
  return static_cast<jclass>(env->CallObjectMethod(loader.get(), loadClass, name.get()));
}

}  // namespace engine::java

#endif  // __ANDROID__
