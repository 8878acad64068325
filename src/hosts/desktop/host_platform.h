// Which platform the program's bridge gets. An Android build (the NDK defines __ANDROID__) always
// gets the phone's, KorvaPlatAndroid, on the JNI environment SDL's Android entry hands the main
// thread; a desktop build gets the desktop platform, or with `--host java` the phone's platform
// over the reference Java host in a JVM of its own (java_host.h).
#pragma once

#include <memory>

#include "bridge/korva_bridge_platform.h"
#include "hosts/desktop/options.h"

namespace engine {
class Engine;
}

namespace dribo::desktop {

/// The bridge's platform for this build and `host`; throws JavaError when the Java host cannot
/// start.
std::unique_ptr<KorvaBridgePlatform> MakeHostPlatform(HostKind host, engine::Engine& engine);

}  // namespace dribo::desktop
