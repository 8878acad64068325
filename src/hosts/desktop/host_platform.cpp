/*
 * Chooses the bridge's platform: an Android build settles it at compile time and ignores both
 * arguments, any other build goes by `host`.
 */
#include "hosts/desktop/host_platform.h"

#include "bridge/korva_plat_android.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/java_host.h"

#ifdef __ANDROID__
#include "engine/java/android_java_vm.h"
#include "engine/java/java_vm.h"
#endif

namespace dribo::desktop {

std::unique_ptr<KorvaBridgePlatform> MakeHostPlatform(HostKind host, engine::Engine& engine) {
#ifdef __ANDROID__
  (void)host;
  (void)engine;
  // UseJavaVm gets this object's address, so a local variable would leave it dangling.
  static engine::java::AndroidJavaVm vm;  // lives as long as the process
  engine::java::UseJavaVm(&vm);
  return std::make_unique<KorvaPlatAndroid>();
#else
  if (host == HostKind::kJava) return MakeJavaHostPlatform(engine);
  return std::make_unique<DesktopPlatform>(engine);
#endif
}

}  // namespace dribo::desktop
