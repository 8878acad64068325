// The game's shell with the phone's platform (KorvaPlatAndroid) over the test process's JVM, whose
// class path holds the recording host bridge class (classes/KorvaBridge.java.in). The recording is
// emptied when a test starts and every test ends with no JNI warning from the JVM.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/korva_plat_android.h"
#include "bridge/korva_util.h"
#include "support/java_test_vm.h"
#include "support/shell_fixture.h"

namespace dribo::testing {

class JavaBridgeFixture : public ShellFixture {
 protected:
  JavaBridgeFixture()
      : ShellFixture([](engine::Engine&) { return std::make_unique<KorvaPlatAndroid>(); }) {}

  void SetUp() override {
    TestJvm({DRIBO_JAVA_TEST_CLASSES});
    Taken();
    KorvaUtil::Android().CallStatic("SetResults", false, false, false);
  }

  void TearDown() override {
    EXPECT_FALSE(engine::java::CurrentJavaVm().Env()->ExceptionCheck());
    EXPECT_EQ(JniWarnings(), std::vector<std::string>{});
    ShellFixture::TearDown();
  }

  /// What the host class recorded since the last call, one line per call.
  static std::string Taken() { return CallStaticText(KorvaUtil::Android(), "Take"); }
};

}  // namespace dribo::testing
