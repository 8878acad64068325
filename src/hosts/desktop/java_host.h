// The Java host on the desktop (`dribo --host java`): the bridge gets the phone's platform,
// KorvaPlatAndroid, whose calls go over JNI to the reference Java host (java/host) in a JVM this
// program starts inside itself, so that the whole game plays through the phone's code path. The
// Java host answers from its own thread after a second of wall-clock time and writes its analytics
// beside the engine's preferences file. Needs the engine's Java interop and the host's jar.
#pragma once

#include <memory>
#include <string>

#include "bridge/korva_bridge_platform.h"
#include "hosts/desktop/desktop_platform.h"

namespace engine {
class Engine;
}

namespace dribo::desktop {

/// The reference Java host's jar, where the build made it.
std::string DefaultJavaHostJar();

struct JavaHostSettings {
  std::string jar = DefaultJavaHostJar();
  RewardOutcome reward = RewardOutcome::kRewarded;
  /// Wall-clock milliseconds before each answer.
  long long answerMillis = 1000;
};

/// Starts the process's JVM with the host's jar (the first time), points the host at `engine`'s
/// preferences folder and returns the platform for the bridge. Throws JavaError when the JVM or
/// the host cannot be had.
std::unique_ptr<KorvaBridgePlatform> MakeJavaHostPlatform(engine::Engine& engine,
                                                          const JavaHostSettings& settings = {});

}  // namespace dribo::desktop
