// JavaVm: where the JNI environment of the engine's main thread comes from. That is the one seam
// between the Java interop and the device: on Android the environment SDL's entry attached to the
// main thread, on the desktop a JVM started inside this process (EmbeddedJvm). Tests put their
// own source in front of it. Needs nothing of the engine.
#pragma once

#include <jni.h>

#include <string_view>

namespace engine::java {

class JavaVm {
 public:
  virtual ~JavaVm() = default;

  /// The calling thread's JNI environment; throws JavaError when the thread has none.
  virtual JNIEnv* Env() = 0;

  /// A local reference to the class named `slashName` ("com/dribo/Host"), or nullptr with the
  /// JVM's exception pending. The default asks FindClass; Android must ask the app's class loader.
  virtual jclass FindClass(JNIEnv* env, const char* slashName) { return env->FindClass(slashName); }
};

/// Makes `vm` the process's source of JNI environments (nullptr: none); it must outlive its use.
void UseJavaVm(JavaVm* vm);

/// The source set by UseJavaVm; throws JavaError when there is none.
JavaVm& CurrentJavaVm();

}  // namespace engine::java
