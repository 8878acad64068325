/*
 * Translates the page's query into command-line arguments, so that the desktop parser checks the
 * game options. `speed` is held back and checked here once that parser has succeeded. The first
 * problem found fills `error` and ends the parse with no options.
 */
#include "hosts/web/page_options.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace dribo::web {

namespace {

constexpr int kMaxSpeed = 1000;

}  // namespace

std::optional<PageOptions> ParsePageQuery(std::string_view query, std::string& error) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::vector<std::string> args;
  std::optional<std::string> speed;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    const std::string key(item.substr(0, eq));
    // "seed" gives no value while "seed=" gives an empty one; only the first is rejected below as
    // missing.
    const std::optional<std::string> value = eq == std::string_view::npos
                                                 ? std::nullopt
                                                 : std::optional<std::string>(item.substr(eq + 1));
    if (key == "autoplay") {
      // "autoplay", "autoplay=", "autoplay=1" and "autoplay=true" switch it on; "autoplay=0" is an
      // error, not off.
      if (value && *value != "1" && *value != "true" && !value->empty()) {
        error = "autoplay is a switch, not '" + *value + "'";
        return std::nullopt;
      }
      args.push_back("--autoplay");
    } else if (key == "seed" || key == "games") {
      if (!value) {
        error = fmt::format("{0} needs a value ({0}=N)", key);
        return std::nullopt;
      }
      args.push_back("--" + key);
      args.push_back(*value);
    } else if (key == "speed") {
      if (!value) {
        error = "speed needs a value (speed=N)";
        return std::nullopt;
      }
      // A repeated speed replaces the earlier one, so only the last is checked.
      speed = *value;
    } else {
      error = "unknown option '" + key + "' (the page takes autoplay, seed, games and speed)";
      return std::nullopt;
    }
  }
  auto game = desktop::ParseOptions(args, error);
  if (!game) return std::nullopt;
  PageOptions options;
  options.game = *game;
  if (speed) {
    int frames = 0;
    const auto [end, status] =
        std::from_chars(speed->data(), speed->data() + speed->size(), frames);
    // The end check refuses trailing text: "20x" reads 20 but stops before the x.
    if (status != std::errc() || end != speed->data() + speed->size() || frames < 1 ||
        frames > kMaxSpeed) {
      error = "speed needs a whole number from 1 to " + std::to_string(kMaxSpeed) + ", not '" +
              *speed + "'";
      return std::nullopt;
    }
    // Checked only now because autoplay may follow speed in the query, as in "speed=20&autoplay".
    if (!options.game.autoplay) {
      error = "speed needs autoplay";
      return std::nullopt;
    }
    options.framesPerBrowserFrame = frames;
  }
  return options;
}

}  // namespace dribo::web
