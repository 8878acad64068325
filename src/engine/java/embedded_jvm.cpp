/*
 * Builds a JVM's option list, loads its library and creates the VM, then installs the result
 * through UseJavaVm. Start runs all of this under one lock and remembers the instance only after
 * creation succeeds. The JVM's output arrives separately through the Print hook, which fills
 * file-level buffers under their own lock; Messages reads from those buffers, so it needs no
 * instance.
 */
#include "engine/java/embedded_jvm.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

#include "engine/java/java_error.h"

namespace engine::java {

namespace {

std::mutex messagesLock;
std::vector<std::string> messages;  // guarded by messagesLock
std::string partial;                // guarded by messagesLock: a line not ended yet

/// The JVM's "vfprintf" hook: its output, echoed to standard error and kept line by line.
jint JNICALL Print(FILE* stream, const char* format, va_list args) {
  // A va_list can be walked once only, so the first pass uses a copy and leaves args for a second
  // pass.
  va_list copy;
  va_copy(copy, args);
  char buffer[1024];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  std::string text;
  // vsnprintf returns the full length without the NUL: 1023 characters fit the buffer, 1024 do not
  // and are formatted again into a string with one extra place for the NUL.
  if (length >= static_cast<int>(sizeof buffer)) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
  } else if (length > 0) {
    text.assign(buffer, static_cast<std::size_t>(length));
  }
  std::fputs(text.c_str(), stream != nullptr ? stream : stderr);
  const std::lock_guard<std::mutex> hold(messagesLock);
  // One call may bring part of a line or several lines: "abc\nde" stores "abc" and leaves "de" in
  // partial until a later call brings its newline.
  partial += text;
  for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
    messages.push_back(partial.substr(0, end));
    partial.erase(0, end + 1);
  }
  return length;
}

// Joins the entries in order with colons: "a.jar" and "b" give "-Djava.class.path=a.jar:b"; an
// empty list leaves nothing after the equals sign.
std::string ClassPathOption(const std::vector<std::string>& classPath) {
  std::string option = "-Djava.class.path=";
  for (std::size_t i = 0; i < classPath.size(); ++i) {
    if (i > 0) option += ':';
    option += classPath[i];
  }
  return option;
}

// Order counts: the same class path entries or options in another order are different settings.
bool SameSettings(const EmbeddedJvmSettings& a, const EmbeddedJvmSettings& b) {
  return a.library == b.library && a.classPath == b.classPath && a.options == b.options;
}

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

/// JNI_CreateJavaVM of the library at `path`, loaded for the rest of the process.
CreateJavaVm LoadCreate(const std::string& path) {
  // The handle is never closed, since the returned function and the running JVM live in this
  // library.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    throw JavaError("cannot load the Java VM " + path + ": " + (reason ? reason : "?"), "", "");
  }
  void* create = dlsym(library, "JNI_CreateJavaVM");
  if (create == nullptr) throw JavaError(path + " has no JNI_CreateJavaVM", "", "");
  return reinterpret_cast<CreateJavaVm>(create);
}

}  // namespace

const char* DefaultJvmLibrary() {
  return DRIBO_JVM_LIBRARY;
}

EmbeddedJvm::EmbeddedJvm(JavaVM* vm, EmbeddedJvmSettings settings)
    : vm_(vm), settings_(std::move(settings)) {}

EmbeddedJvm& EmbeddedJvm::Start(const EmbeddedJvmSettings& settings) {
  static std::mutex startLock;
  static EmbeddedJvm* started = nullptr;  // never destroyed: the JVM stays until the process ends
  // Held through the whole start, so two threads making the first call cannot both create a VM.
  const std::lock_guard<std::mutex> hold(startLock);
  if (started != nullptr) {
    if (!SameSettings(started->settings_, settings)) {
      throw JavaError("the Java VM runs already with other settings (one per process)", "", "");
    }
    return *started;
  }

  // -Xrs: Ctrl-C and friends stay the program's. -XX:-UsePerfData: no hsperfdata file in /tmp.
  // A crash report of the JVM's own goes to the temporary folder, not the working one.
  std::vector<std::string> texts = {
      ClassPathOption(settings.classPath), "-Xrs", "-XX:-UsePerfData",
      "-XX:ErrorFile=" + (std::filesystem::temp_directory_path() / "dribo-jvm-%p.log").string()};
  texts.insert(texts.end(), settings.options.begin(), settings.options.end());
  std::vector<JavaVMOption> options;
  options.reserve(texts.size() + 1);
  // Each option points into the strings of texts, so texts must not change from here until create
  // returns.
  for (std::string& text : texts) options.push_back(JavaVMOption{text.data(), nullptr});
  options.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&Print)});

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the JVM does not know makes creation fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  const CreateJavaVm create = LoadCreate(settings.library);
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
  // Throwing here leaves started null, so a later call goes through the whole start again.
  if (result != JNI_OK) {
    throw JavaError(
        "the Java VM did not start (JNI_CreateJavaVM returned " + std::to_string(result) + ")", "",
        "");
  }
  started = new EmbeddedJvm(vm, settings);
  // Only the first start installs the VM; a later call returning the same instance leaves the
  // current source as it is.
  UseJavaVm(started);
  return *started;
}

JNIEnv* EmbeddedJvm::Env() {
  JNIEnv* env = nullptr;
  // GetEnv only looks the environment up; it does not attach the calling thread.
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) != JNI_OK || env == nullptr) {
    throw JavaError("this thread is not attached to the Java VM", "", "");
  }
  return env;
}

// Returns a copy taken under the lock; a line still without its newline is not in it.
std::vector<std::string> EmbeddedJvm::Messages() {
  const std::lock_guard<std::mutex> hold(messagesLock);
  return messages;
}

}  // namespace engine::java
