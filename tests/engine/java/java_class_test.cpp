// Static calls into a real JVM: every argument type reaches Java with its value and Java type,
// boolean results come back, texts cross both ways intact, a missing class or method and a Java
// exception become JavaErrors that name them and leave nothing pending, and a long loop of calls
// leaves the JVM's local reference table as it was (the JVM runs with -Xcheck:jni, which reports
// any growth).
#include "engine/java/java_class.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/java/java_error.h"
#include "engine/java/java_text.h"
#include "engine/java/java_vm.h"
#include "engine/java/local_ref.h"
#include "support/java_test_vm.h"

namespace java_test {
namespace {

using engine::java::JavaClass;
using engine::java::JavaError;
using engine::java::LocalRef;
using namespace std::string_literals;

static_assert(engine::java::JavaSignature<void>() == "()V");
static_assert(engine::java::JavaSignature<bool, const char*, std::int32_t, std::int64_t>() ==
              "(Ljava/lang/String;IJ)Z");
static_assert(engine::java::JavaSignature<void, std::string, std::vector<std::string>>() ==
              "(Ljava/lang/String;[Ljava/lang/String;)V");

class JavaClassTest : public ::testing::Test {
 protected:
  void SetUp() override { dribo::testing::TestJvm({DRIBO_JAVA_TEST_CLASSES}); }

  void TearDown() override {
    EXPECT_FALSE(Env()->ExceptionCheck());
    EXPECT_EQ(dribo::testing::JniWarnings(), std::vector<std::string>{});
  }

  static JNIEnv* Env() { return engine::java::CurrentJavaVm().Env(); }

  static JavaClass& Probe() {
    static JavaClass probe = JavaClass::Find(engine::java::CurrentJavaVm(), "interop/Probe");
    return probe;
  }

  /// A static String method of the probe, called straight through JNI: `name(text)` or `name()`.
  static std::string CallText(const char* name, const std::string* text = nullptr) {
    if (text == nullptr) return dribo::testing::CallStaticText(Probe(), name);
    JNIEnv* env = Env();
    jclass probe = Probe().Get();
    jmethodID id = env->GetStaticMethodID(probe, name, "(Ljava/lang/String;)Ljava/lang/String;");
    const LocalRef<jstring> in = engine::java::NewJavaString(env, *text);
    LocalRef<jstring> out(env,
                          static_cast<jstring>(env->CallStaticObjectMethod(probe, id, in.get())));
    engine::java::ThrowIfPending(env, name);
    return engine::java::ToUtf8(env, out.get());
  }

  /// The JavaError `call` throws; fails the test when it throws none.
  static JavaError FailureOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const JavaError& error) {
      return error;
    }
    ADD_FAILURE() << "no failure";
    return JavaError("none", "", "");
  }

  /// What the probe recorded since the last call, one line per call.
  static std::string Taken() { return CallText("Take"); }
};

TEST_F(JavaClassTest, EveryArgumentTypeArrivesWithItsValueAndResultsComeBack) {
  Probe().CallStatic("Nothing");
  Probe().CallStatic("Text", "Revive");
  Probe().CallStatic("Text", std::string());
  Probe().CallStatic("Numbers", std::int32_t{-2147483647 - 1}, std::int64_t{-1});
  Probe().CallStatic("Numbers", std::int32_t{120}, std::int64_t{9007199254740993});
  Probe().CallStatic("Texts", std::string("Revive"), std::vector<std::string>{"Revive"});
  Probe().CallStatic("Texts", std::string(""), std::vector<std::string>{});
  Probe().CallStatic("Texts", std::string("x"), std::vector<std::string>{"a", "", "b"});
  EXPECT_TRUE(Probe().CallStatic<bool>("Flag", true));
  EXPECT_FALSE(Probe().CallStatic<bool>("Flag", false));
  EXPECT_TRUE(Probe().CallStatic<bool>("Not", std::string_view("n"), false));
  EXPECT_EQ(Taken(),
            "Nothing()\n"
            "Text(String \"Revive\")\n"
            "Text(String \"\")\n"
            "Numbers(int -2147483648, long -1)\n"
            "Numbers(int 120, long 9007199254740993)\n"
            "Texts(String \"Revive\", String[] [\"Revive\"])\n"
            "Texts(String \"\", String[] [])\n"
            "Texts(String \"x\", String[] [\"a\", \"\", \"b\"])\n"
            "Flag(boolean true)\n"
            "Flag(boolean false)\n"
            "Not(String \"n\", boolean false)");
}

TEST_F(JavaClassTest, TextsCrossIntactBothWays) {
  struct Case {
    const char* what;
    std::string utf8;
    const char* java;  // the code points Java received
  };
  const Case cases[] = {
      {"ascii", "Game", "Game"},
      {"accent", "caf\xC3\xA9", "caf\\u{E9}"},
      {"full-width comma", "ready\xEF\xBC\x8Cplease", "ready\\u{FF0C}please"},
      {"emoji outside the BMP", "go \xF0\x9F\x98\x80!", "go \\u{1F600}!"},
      {"embedded NUL", "a\0b"s, "a\\u{0}b"},
      {"all at once", "\0\xC3\xA9\xF0\x9F\x8E\xAF\xEF\xBC\x8C"s,
       "\\u{0}\\u{E9}\\u{1F3AF}\\u{FF0C}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe().CallStatic("Text", c.utf8);
    EXPECT_EQ(Taken(), "Text(String \""s + c.java + "\")");
    EXPECT_EQ(CallText("Echo", &c.utf8), c.utf8);
  }
  Probe().CallStatic("Texts", std::string("\xF0\x9F\x98\x80"),
                     std::vector<std::string>{"a\0b"s, "\xC3\xA9"});
  EXPECT_EQ(Taken(), "Texts(String \"\\u{1F600}\", String[] [\"a\\u{0}b\", \"\\u{E9}\"])");
  // Java strings may hold lone surrogates, which UTF-8 cannot: each reads as U+FFFD.
  EXPECT_EQ(CallText("LoneSurrogates"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c\xEF\xBF\xBD");
  // Malformed UTF-8 reaches Java as U+FFFD rather than as bytes the JVM would misread.
  Probe().CallStatic("Text", std::string("a\xFF"
                                         "b"));
  EXPECT_EQ(Taken(), "Text(String \"a\\u{FFFD}b\")");
}

TEST_F(JavaClassTest, AMissingClassOrMethodFailsWithItsName) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> named;  // what the failure's text must hold
  };
  const Case cases[] = {
      {"class",
       [] { JavaClass::Find(engine::java::CurrentJavaVm(), "interop/Nowhere"); },
       {"interop/Nowhere", "java.lang.NoClassDefFoundError"}},
      {"method", [] { Probe().CallStatic("Absent"); }, {"interop/Probe.Absent()V"}},
      {"method with other parameter types",
       [] { Probe().CallStatic("Text", std::int32_t{1}); },
       {"interop/Probe.Text(I)V", "java.lang.NoSuchMethodError"}},
      {"method with another result",
       [] { (void)Probe().CallStatic<bool>("Nothing"); },
       {"interop/Probe.Nothing()Z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JavaError error = FailureOf(c.call);
    for (const std::string& name : c.named) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
    EXPECT_FALSE(Env()->ExceptionCheck());
  }
  Probe().CallStatic("Nothing");  // the class handle still works
  EXPECT_EQ(Taken(), "Nothing()");
}

TEST_F(JavaClassTest, AJavaExceptionBecomesAFailureWithItsClassAndMessage) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string javaClass;
    std::string javaMessage;
  };
  const Case cases[] = {
      {"with a message", [] { Probe().CallStatic("Throws", "no advert \xF0\x9F\x98\x80"); },
       "java.lang.IllegalStateException", "no advert \xF0\x9F\x98\x80"},
      {"without a message", [] { Probe().CallStatic("ThrowsBare"); },
       "java.lang.UnsupportedOperationException", ""},
      {"checked, from a boolean method", [] { (void)Probe().CallStatic<bool>("ThrowsChecked"); },
       "java.io.IOException", "disk gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JavaError error = FailureOf(c.call);
    EXPECT_EQ(error.JavaClass(), c.javaClass);
    EXPECT_EQ(error.JavaMessage(), c.javaMessage);
    EXPECT_NE(std::string(error.what()).find(c.javaClass), std::string::npos);
    EXPECT_FALSE(Env()->ExceptionCheck());
    Probe().CallStatic("Text", "next");
    EXPECT_EQ(Taken(), "Text(String \"next\")");
  }
}

TEST_F(JavaClassTest, AHundredThousandCallsLeaveNoLocalReferenceBehind) {
  const std::vector<std::string> portals = {"Revive", "GameOver"};
  auto usedHeap = [] {
    JNIEnv* env = Env();
    jmethodID id = env->GetStaticMethodID(Probe().Get(), "UsedHeapAfterCollection", "()J");
    const jlong used = env->CallStaticLongMethod(Probe().Get(), id);
    engine::java::ThrowIfPending(env, "UsedHeapAfterCollection");
    return used;
  };
  for (int i = 0; i < 1000; ++i) Probe().CallStatic("Texts", "Revive", portals);  // warmed up
  Taken();
  const jlong before = usedHeap();
  for (int i = 0; i < 100000; ++i) {
    Probe().CallStatic("Texts", "Revive", portals);
    if (i % 1000 == 0) Taken();  // keep the Java side's record small
  }
  Taken();
  // A local reference kept per call would hold its String[] and Strings, about 150 bytes each:
  // 15 MB over the loop, all of it still reachable.
  EXPECT_LT(usedHeap() - before, jlong{4} << 20);
  // -Xcheck:jni prints "JNI local refs: N, exceeds capacity" as soon as the table grows; the
  // fixture's TearDown fails on it.
}

TEST_F(JavaClassTest, TheJvmHandlesItsOwnMemoryFaultsInsideTheProcess) {
  // Compiled Java code finds null through a SIGSEGV the JVM handles; a sanitizer or host that
  // took the signal first would end the process here.
  JNIEnv* env = Env();
  jmethodID id = env->GetStaticMethodID(Probe().Get(), "NullChecks", "(I)I");
  ASSERT_NE(id, nullptr);
  for (int round = 0; round < 5; ++round) {
    EXPECT_EQ(env->CallStaticIntMethod(Probe().Get(), id, jint{200000}), 100000);
    ASSERT_FALSE(env->ExceptionCheck());
  }
}

TEST_F(JavaClassTest, NoVmMeansAFailureNotACrash) {
  engine::java::JavaVm& vm = engine::java::CurrentJavaVm();
  engine::java::UseJavaVm(nullptr);
  EXPECT_THROW(engine::java::CurrentJavaVm(), JavaError);
  engine::java::UseJavaVm(&vm);
}

}  // namespace
}  // namespace java_test
