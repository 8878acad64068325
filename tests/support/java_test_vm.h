// The one JVM of a Java test process, started on first use with -Xcheck:jni (so the JVM itself
// reports a JNI misuse: a pending exception ignored, local references piling up) and the test's
// class path; a counting source in front of it tells how often each class was looked up. Tests
// end by checking that the JVM printed no such warning.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/java/embedded_jvm.h"
#include "engine/java/java_class.h"
#include "engine/java/java_text.h"
#include "engine/java/java_vm.h"
#include "engine/java/local_ref.h"

namespace dribo::testing {

/// Passes everything to `inner`, counting class lookups by name.
class CountingJavaVm final : public engine::java::JavaVm {
 public:
  explicit CountingJavaVm(engine::java::JavaVm& inner) : inner_(inner) {}
  JNIEnv* Env() override { return inner_.Env(); }
  jclass FindClass(JNIEnv* env, const char* slashName) override {
    ++lookups[slashName];
    return inner_.FindClass(env, slashName);
  }
  std::map<std::string, int> lookups;

 private:
  engine::java::JavaVm& inner_;
};

/// Starts (once) the test process's JVM with `classPath` (the first call's counts) and makes a
/// CountingJavaVm in front of it the current one; returns that.
inline CountingJavaVm& TestJvm(const std::vector<std::string>& classPath = {}) {
  engine::java::EmbeddedJvmSettings settings;
  settings.classPath = classPath;
  settings.options = {"-Xcheck:jni", "-Xmx64m"};
  static CountingJavaVm* counting = new CountingJavaVm(engine::java::EmbeddedJvm::Start(settings));
  engine::java::UseJavaVm(counting);
  return *counting;
}

/// The first few lines the JVM printed that are warnings or errors of its JNI checks.
inline std::vector<std::string> JniWarnings() {
  std::vector<std::string> found;
  for (const std::string& line : engine::java::EmbeddedJvm::Messages()) {
    if (line.find("WARNING") != std::string::npos || line.find("FATAL") != std::string::npos ||
        line.find("JNI") != std::string::npos) {
      found.push_back(line);
    }
    if (found.size() == 5) break;
  }
  return found;
}

/// Calls the static String method `method()` of `type` straight through JNI and returns its text.
inline std::string CallStaticText(const engine::java::JavaClass& type, const char* method) {
  JNIEnv* env = engine::java::CurrentJavaVm().Env();
  jmethodID id = env->GetStaticMethodID(type.Get(), method, "()Ljava/lang/String;");
  engine::java::ThrowIfPending(env, method);
  engine::java::LocalRef<jstring> out(
      env, static_cast<jstring>(env->CallStaticObjectMethod(type.Get(), id)));
  engine::java::ThrowIfPending(env, method);
  return engine::java::ToUtf8(env, out.get());
}

}  // namespace dribo::testing
