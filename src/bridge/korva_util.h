// KorvaUtil: the one holder of the host SDK's Java bridge class, KorvaBridge in the package
// "<leading>.app_module_core" (the leading components are the build setting DRIBO_JAVA_PACKAGE,
// shared with the host). The class is looked up on the first host call, its native methods (the
// host's way back, see korva_host_entry.h) are registered then, and the handle is kept for the rest
// of the process. Main thread only. Needs the engine's Java interop and a JVM (CurrentJavaVm).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/java/java_class.h"

namespace engine::java {
class JavaVm;
}

namespace dribo {

class KorvaUtil {
 public:
  /// "com/dribo/app_module_core/KorvaBridge" for the default package setting.
  static const std::string& ClassName();

  /// The one holder; made when first used, never destroyed.
  static KorvaUtil& Instance();

  /// The host bridge class, found (and its natives registered) on the first call. Throws
  /// JavaError naming the class when it is not there; the next call then tries again.
  static const engine::java::JavaClass& Android();

  /// Finds `className` through `vm` and registers the host's native methods on it; throws
  /// JavaError naming what is missing. Android() uses it with ClassName().
  static engine::java::JavaClass FindBridgeClass(engine::java::JavaVm& vm,
                                                 const std::string& className);

 private:
  KorvaUtil() = default;

  /// The class handle (the host bridge's `_Android`; a leading underscore and capital is reserved
  /// in C++).
  std::optional<engine::java::JavaClass> android_;
};

}  // namespace dribo
