// EmbeddedJvm: the desktop's JavaVm, a JVM started inside this process (libjvm), so that the
// game's Java host calls run against real Java code off the phone. libjvm is loaded when the JVM
// starts, so a program that never starts one does not need it. A process can start one JVM
// only, so there is one of these per process, started on first use and kept until the process
// ends; the thread that starts it is the engine's main thread. Its signal handlers stay in place
// (it needs SIGSEGV for itself) but it leaves Ctrl-C and friends to the program (-Xrs). What the
// JVM prints (warnings of -Xcheck:jni among them) goes to standard error and is kept for tests.
// Needs nothing of the engine.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/java/java_vm.h"

namespace engine::java {

/// The libjvm the build found; the program loads it only when it starts a JVM.
const char* DefaultJvmLibrary();

struct EmbeddedJvmSettings {
  /// The JVM's shared library, loaded with dlopen.
  std::string library = DefaultJvmLibrary();
  /// Jar files and class folders, searched in this order.
  std::vector<std::string> classPath;
  /// Further JVM options ("-Xcheck:jni", "-Xmx64m").
  std::vector<std::string> options;
};

class EmbeddedJvm final : public JavaVm {
 public:
  /// The process's JVM, started with `settings` on the first call (and made CurrentJavaVm());
  /// later calls return it when their settings are the same and throw JavaError otherwise, as
  /// they do when the JVM cannot start.
  static EmbeddedJvm& Start(const EmbeddedJvmSettings& settings);

  /// The calling thread's environment; throws JavaError for a thread the JVM does not know.
  JNIEnv* Env() override;

  /// Every line the JVM has printed since it started.
  static std::vector<std::string> Messages();

 private:
  EmbeddedJvm(JavaVM* vm, EmbeddedJvmSettings settings);

  JavaVM* vm_;
  EmbeddedJvmSettings settings_;
};

}  // namespace engine::java
