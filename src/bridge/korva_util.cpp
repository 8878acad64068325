/*
 * Finds the Java bridge class on first use, registers the native methods on it before handing it
 * out, and keeps the handle for later calls.
 */
#include "bridge/korva_util.h"

#include "bridge/korva_host_entry.h"
#include "engine/java/java_vm.h"

namespace dribo {

const std::string& KorvaUtil::ClassName() {
  static const std::string name = [] {
    // JNI looks classes up by slashed names, so "com.dribo" becomes "com/dribo" before the fixed
    // rest is added.
    std::string slashed = DRIBO_JAVA_PACKAGE;
    for (char& c : slashed) {
      if (c == '.') c = '/';
    }
    return slashed + "/app_module_core/KorvaBridge";
  }();
  return name;
}

KorvaUtil& KorvaUtil::Instance() {
  static KorvaUtil* const instance = new KorvaUtil();  // kept to the end: the class stays held
  return *instance;
}

const engine::java::JavaClass& KorvaUtil::Android() {
  KorvaUtil& util = Instance();
  if (!util.android_) {
    // If the lookup or the registration throws, `android_` stays empty, which is what lets a later
    // call retry.
    util.android_.emplace(FindBridgeClass(engine::java::CurrentJavaVm(), ClassName()));
  }
  return *util.android_;
}

engine::java::JavaClass KorvaUtil::FindBridgeClass(engine::java::JavaVm& vm,
                                                   const std::string& className) {
  engine::java::JavaClass found = engine::java::JavaClass::Find(vm, className);
  RegisterKorvaHostEntry(vm.Env(), found);
  return found;
}

}  // namespace dribo
