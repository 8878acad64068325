// Fuzz target: any command line (arguments split at zero bytes). Parsing never crashes, and what
// it accepts is a run the program can make.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/desktop/options.h"

namespace {

// Turns raw bytes into an argument list, parses it and aborts through Check() when the outcome
// breaks a rule. A refusal must carry an error text; an accepted command line must hold values
// within the tested ranges.
void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "accepted a bad command line: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Starts with one empty argument, so the list is never empty: the bytes a, 0, 0, b give "a", ""
  // and "b".
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  std::string error;
  const auto options = dribo::desktop::ParseOptions(args, error);
  if (!options) {
    Check(!error.empty(), "a refusal with no reason");
    return 0;
  }
  using dribo::desktop::Options;
  Check(options->frames >= -1, "frames below -1");
  Check(options->games >= 1, "no games");
  Check(options->screenWidth >= 1 && options->screenWidth <= Options::kMaxScreenSide,
        "screen width out of range");
  Check(options->screenHeight >= 1 && options->screenHeight <= Options::kMaxScreenSide,
        "screen height out of range");
  // Ties two options together: frames may be -1 or 0 alone, but not with a screenshot path.
  Check(options->screenshot.empty() || options->frames >= 1, "a screenshot with no frame");
  return 0;
}
