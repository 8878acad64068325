// ScopeExit: the callable runs once when the scope ends, however it ends, and guards undo in the
// reverse order they were made.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/scope_exit.h"

namespace {

using engine::ScopeExit;

TEST(CoreScopeExit, RunsOnceOnEveryWayOutInReverseOrder) {
  struct Case {
    const char* what;
    bool throws;      // the scope ends by an exception
    bool returns;     // the scope ends by an early return
    std::string log;  // what ran, in order
  };
  const Case cases[] = {
      {"falling off the end", false, false, "body b a "},
      {"an early return", false, true, "b a "},
      {"an exception", true, false, "b a "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string log;
    auto scope = [&] {
      ScopeExit a([&] { log += "a "; });
      ScopeExit b([&] { log += "b "; });
      if (c.throws) throw std::runtime_error("out");
      if (c.returns) return;
      log += "body ";
    };
    if (c.throws) {
      EXPECT_THROW(scope(), std::runtime_error);
    } else {
      scope();
    }
    EXPECT_EQ(log, c.log);
  }
}

}  // namespace
