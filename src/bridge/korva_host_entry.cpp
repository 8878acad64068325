/*
 * Carries calls from Java threads over to the main thread and filters them there.
 * RegisterKorvaHostEntry gives the JVM the addresses of two functions and must succeed before Java
 * can call either one. Each function only copies its input and queues a task; the engine, its log
 * and the bridge are first touched when that task runs. A message task ends in DeliverHostMessage,
 * which either sends the message or logs why it was refused.
 */
#include "bridge/korva_host_entry.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "app/game_app.h"
#include "bridge/korva_bridge.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/java/java_class.h"
#include "engine/java/java_error.h"
#include "engine/java/java_signature.h"
#include "engine/java/java_text.h"

namespace dribo {

namespace {

/// Host text for a log line: escaped, and cut short when long.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShown = 64;
  // A text of 64 bytes is shown whole; one of 65 becomes its first 64 bytes and "... (65 bytes)".
  // The cut counts bytes, so it may split a UTF-8 character, whose leftover bytes are then printed
  // as escapes.
  if (text.size() <= kShown) return fmt::format("{:?}", text);
  return fmt::format("{:?}... ({} bytes)", text.substr(0, kShown), text.size());
}

/// Posts `task` onto the main thread; says so on standard error when no game runs to take it
/// (no engine log can be reached from here).
void PostToGame(GameApp::Task task, const char* what) {
  if (!GameApp::PostFromAnyThread(std::move(task))) {
    std::fprintf(stderr, "KorvaBridge: %s arrived with no game running; dropped\n", what);
  }
}

// The natives run on a Java thread: nothing may throw back into the JVM.

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring node, jstring method, jstring msg) {
  try {
    // The env and the jstrings are valid only on this thread and during this call, so the texts
    // are copied here and the task owns the copies.
    PostToGame([node = engine::java::ToUtf8(env, node), method = engine::java::ToUtf8(env, method),
                msg = engine::java::ToUtf8(env, msg)] { DeliverHostMessage(node, method, msg); },
               "a host answer");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "KorvaBridge: a host answer could not be read: %s\n", error.what());
  }
}

void JNICALL NativeExitGame(JNIEnv*, jclass) {
  try {
    PostToGame(
        [] {
          // The application is looked up when the task runs, not captured when it is posted.
          engine::Engine& engine = GameApp::Instance()->GetEngine();
          engine.GetLog().Info("KorvaBridge: the host asks the game to exit");
          engine.RequestQuit();
        },
        "the host's exit request");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "KorvaBridge: the host's exit request was lost: %s\n", error.what());
  }
}

}  // namespace

void RegisterKorvaHostEntry(JNIEnv* env, const engine::java::JavaClass& bridgeClass) {
  // JNI reads the signature as a C string, so a NUL must follow the view's last character. For
  // three strings and no result the JNI form is
  // "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V".
  static constexpr std::string_view kSend =
      engine::java::JavaSignature<void, std::string, std::string, std::string>();
  static constexpr std::string_view kExit = engine::java::JavaSignature<void>();
  const JNINativeMethod natives[] = {
      {const_cast<char*>("nativeSendMessage"), const_cast<char*>(kSend.data()),
       reinterpret_cast<void*>(&NativeSendMessage)},
      {const_cast<char*>("nativeExitGame"), const_cast<char*>(kExit.data()),
       reinterpret_cast<void*>(&NativeExitGame)},
  };
  const std::string context =
      fmt::format("registering nativeSendMessage{} and nativeExitGame{} on {}", kSend, kExit,
                  bridgeClass.Name());
  // The count must match the entries in `natives`. A method the class does not declare leaves a
  // Java exception pending, which ThrowIfPending reports; the second throw covers a failure that
  // left none.
  if (env->RegisterNatives(bridgeClass.Get(), natives, 2) != JNI_OK) {
    engine::java::ThrowIfPending(env, context);
    throw engine::java::JavaError(context, "", "");
  }
}

void DeliverHostMessage(const std::string& node, const std::string& method,
                        const std::string& msg) {
  engine::Engine& engine = GameApp::Instance()->GetEngine();
  KorvaBridge* bridge = KorvaBridge::Instance();
  // This test must come first, since the next one dereferences `bridge`.
  if (bridge == nullptr) {
    engine.GetLog().Warning("KorvaBridge: host answer {} with no bridge in the scene; ignored",
                            Shown(method));
  } else if (node != bridge->GetNode().Name()) {
    engine.GetLog().Warning("KorvaBridge: host answer {} to unknown node {}; ignored",
                            Shown(method), Shown(node));
  } else if (!KorvaBridge::IsAnswer(method)) {
    engine.GetLog().Warning("KorvaBridge: unknown host answer {}; ignored", Shown(method));
  } else {
    // The name has passed IsAnswer by now, so it is logged without Shown.
    engine.GetLog().Info("KorvaBridge: host answers {}", method);
    engine.GetScene().SendMessage(node, method, msg);
  }
}

}  // namespace dribo
