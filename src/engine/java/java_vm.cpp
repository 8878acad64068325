/*
 * Keeps one process-wide, unowned JavaVm pointer in an atomic, so setting and reading it need no
 * lock.
 */
#include "engine/java/java_vm.h"

#include <atomic>

#include "engine/java/java_error.h"

namespace engine::java {

namespace {

std::atomic<JavaVm*> current{nullptr};

}  // namespace

void UseJavaVm(JavaVm* vm) {
  current.store(vm);
}

JavaVm& CurrentJavaVm() {
  JavaVm* vm = current.load();
  if (vm == nullptr) throw JavaError("no Java VM in this process", "", "");
  return *vm;
}

}  // namespace engine::java
