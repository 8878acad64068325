// The host's way back into the game: two native methods of the Java bridge class, registered with
// RegisterNatives when the class is first found.
//   static native void nativeSendMessage(String node, String method, String msg)
//   static native void nativeExitGame()
// Either may be called from any Java thread. Neither runs game code there: each posts onto the main
// thread through the application object (GameApp::PostFromAnyThread), where the message goes to
// the bridge's node by the engine's message mechanism after the next frame, and the exit request to
// the engine. Only the bridge's own node and its five answer methods are taken; anything else
// costs one log line. Texts of any length and content (null, NUL, lone surrogates) are safe.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java {
class JavaClass;
}

namespace dribo {

/// Registers the two native methods on `bridgeClass`; throws JavaError when the class does not
/// declare them.
void RegisterKorvaHostEntry(JNIEnv* env, const engine::java::JavaClass& bridgeClass);

/// What nativeSendMessage does once on the main thread: sends `method` with `msg` to the bridge's
/// node when `node` is that node and `method` one of its answers; otherwise one log line.
void DeliverHostMessage(const std::string& node, const std::string& method, const std::string& msg);

}  // namespace dribo
