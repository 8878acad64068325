// Java strings from and to the game's UTF-8 text, through modified UTF-8 (see modified_utf8.h),
// so embedded NULs and characters outside the Basic Multilingual Plane cross intact. Needs
// nothing of the engine.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/java/local_ref.h"

namespace engine::java {

/// A new Java string holding `utf8`; throws JavaError when the JVM cannot make it.
LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view utf8);

/// The UTF-8 text of `text` (a null reference reads as ""); throws JavaError on failure.
std::string ToUtf8(JNIEnv* env, jstring text);

/// Throws JavaError for the JVM's pending exception (clearing it), with `context` in front; does
/// nothing when none is pending.
void ThrowIfPending(JNIEnv* env, const std::string& context);

}  // namespace engine::java
