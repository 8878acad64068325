/*
 * Builds the exception's what() text by joining context, Java class and message with ": ", leaving
 * out empty parts.
 */
#include "engine/java/java_error.h"

#include <utility>

namespace engine::java {

namespace {

std::string Describe(const std::string& context, const std::string& javaClass,
                     const std::string& javaMessage) {
  std::string text = context;
  if (!javaClass.empty()) text += ": " + javaClass;
  if (!javaMessage.empty()) text += ": " + javaMessage;
  return text;
}

}  // namespace

JavaError::JavaError(const std::string& context, std::string javaClass, std::string javaMessage)
    : std::runtime_error(Describe(context, javaClass, javaMessage)),
      javaClass_(std::move(javaClass)),
      javaMessage_(std::move(javaMessage)) {}

}  // namespace engine::java
