// JavaError: a failure of a call into Java, as C++ sees it. It carries the Java exception's class
// ("java.lang.IllegalStateException") and message when the Java side threw, and says which class
// or method could not be found when a lookup failed. Once one is thrown the JVM has no pending
// exception left. Needs nothing of the engine.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::java {

class JavaError : public std::runtime_error {
 public:
  /// `context` says what was being done ("KorvaBridge.InitSdk()V"); `javaClass` and
  /// `javaMessage` are the exception's, empty when there was none (a VM that is not there).
  JavaError(const std::string& context, std::string javaClass, std::string javaMessage);

  /// The Java exception's class name with dots; empty when no Java exception was involved.
  const std::string& JavaClass() const { return javaClass_; }
  /// The Java exception's message; empty when it had none.
  const std::string& JavaMessage() const { return javaMessage_; }

 private:
  std::string javaClass_;
  std::string javaMessage_;
};

}  // namespace engine::java
