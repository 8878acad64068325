/*
 * Prepares the Java side before the bridge exists: it starts the JVM on the host's jar, hands the
 * host its settings in one static call, and only then makes the phone's platform.
 */
#include "hosts/desktop/java_host.h"

#include <cstdint>

#include "bridge/korva_plat_android.h"
#include "bridge/korva_util.h"
#include "engine/core/engine.h"
#include "engine/java/embedded_jvm.h"
#include "engine/java/java_class.h"
#include "engine/java/java_error.h"
#include "engine/platform/preferences.h"

namespace dribo::desktop {

namespace {

/// The reference host's settings class, beside the bridge class in its package.
std::string SettingsClassName() {
  // Keeps the package up to and including the last slash: "a/b/C" gives "a/b/HostSettings".
  // Without a slash, npos + 1 wraps to 0 and the bare class name is left.
  std::string name = KorvaUtil::ClassName();
  return name.substr(0, name.rfind('/') + 1) + "HostSettings";
}

}  // namespace

std::string DefaultJavaHostJar() {
  return DRIBO_JAVA_HOST_JAR;
}

std::unique_ptr<KorvaBridgePlatform> MakeJavaHostPlatform(engine::Engine& engine,
                                                          const JavaHostSettings& settings) {
  engine::java::EmbeddedJvmSettings jvm;
  jvm.classPath = {settings.jar};
  engine::java::EmbeddedJvm& vm = engine::java::EmbeddedJvm::Start(jvm);
  const engine::java::JavaClass hostSettings =
      engine::java::JavaClass::Find(vm, SettingsClassName());
  // Read once, here: preferences that are to go to a scratch folder must be pointed there before
  // this call.
  const std::string folder = engine.Get<engine::Preferences>().Folder().string();
  const bool taken = hostSettings.CallStatic<bool>("Configure", folder,
                                                   std::string(RewardOutcomeName(settings.reward)),
                                                   std::int64_t{settings.answerMillis});
  if (!taken) {
    throw engine::java::JavaError("the Java host refused its settings", "", "");
  }
  engine.GetLog().Info("host: the Java host runs in-process ({})", settings.jar);
  return std::make_unique<KorvaPlatAndroid>();
}

}  // namespace dribo::desktop
