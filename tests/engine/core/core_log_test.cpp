// The log's lines: formatted whole at every length, whether they fit the stack's room or not,
// and the same text kept and echoed.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(CoreLog, ALineOfAnyLengthIsKeptAndEchoedWhole) {
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, Log::kInlineLine - 8,
                                   Log::kInlineLine - 7, Log::kInlineLine, Log::kInlineLine * 10}) {
    SCOPED_TRACE(length);
    Log log;
    log.SetCapture(true);
    std::vector<std::string> echoed;
    log.SetEchoTarget([&](LogLevel, std::string_view text) { echoed.emplace_back(text); });
    const std::string word(length, 'x');
    log.Info("{} at {:.2f}", word, 1.5);  // 8 bytes around the word
    log.Error("{}", word);

    const std::string expected = word + " at 1.50";
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, expected);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::kInfo);
    EXPECT_EQ(log.Entries()[1].text, word);
    EXPECT_EQ(log.Entries()[1].level, LogLevel::kError);
    EXPECT_EQ(echoed, (std::vector<std::string>{expected, word}));
    EXPECT_EQ(log.ErrorCount(), 1);
  }
}

}  // namespace
}  // namespace engine
