// AndroidJavaVm: the phone's JavaVm. The environment is the one SDL's Android entry attached to
// the engine's main thread, and classes are found through the app's class loader (the activity's),
// since FindClass on a native thread sees only the system's classes. Android builds only; the
// host makes one and hands it to UseJavaVm. Needs SDL2.
#pragma once

#include "engine/java/java_vm.h"

namespace engine::java {

class AndroidJavaVm final : public JavaVm {
 public:
  JNIEnv* Env() override;
  jclass FindClass(JNIEnv* env, const char* slashName) override;
};

}  // namespace engine::java
