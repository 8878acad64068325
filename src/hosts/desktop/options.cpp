/*
 * Turns the argument list into an Options in one pass from left to right, then checks the
 * combinations. Each option that takes a value pulls it through the `next` helper, which moves the
 * loop's index on. The first bad argument ends the parse with `error` set and no Options, so a
 * caller never sees a half-filled one. Rules that span several options wait until the loop is
 * over, which lets the options come in any order.
 */
#include "hosts/desktop/options.h"

#include <charconv>
#include <cstdint>

namespace dribo::desktop {

namespace {
// Accepts the text only if the number uses all of it: "60" passes, "60x", " 60", "+60" and an
// empty string fail, as does a number too large for T. On trailing characters `out` has already
// been changed, so callers must not use it after false.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseInt(const std::string& text, int& out) {
  return ParseWhole(text, out);
}
}  // namespace

const char* Usage() {
  // The defaults and limits in this text are typed by hand; keep them in step with Options and
  // with the checks in ParseOptions.
  return "usage: dribo [--headless] [--frames N] [--screen WIDTHxHEIGHT] [--screenshot FILE]\n"
         "             [--autoplay [--games N]] [--seed S] [--host desktop|java]\n"
         "             [--resize-at FRAME WxH] [--record FILE | --replay FILE]\n"
         "             | --help | --version\n"
         "  --headless        run with no window or sound, at a fixed frame time of 1/60 s\n"
         "  --frames N        stop after N frames\n"
         "  --screen WxH      screen size in pixels for headless runs (default 720x1280), or\n"
         "                    the window's size; at most 8192 on each side\n"
         "  --screenshot FILE run N frames (default 60) at 1/60 s each, write the last as PNG\n"
         "                    and exit; with --headless every frame is drawn in software with\n"
         "                    no display (slower than a plain headless run)\n"
         "  --autoplay        the computer plays through the pointer, then prints a JSON summary\n"
         "                    line; headless, as fast as the CPU allows; its best scores go to a\n"
         "                    throwaway preferences file\n"
         "  --games N         games the autoplayer plays (default 1)\n"
         "  --seed S          repeatable run: at fixed frame times (headless, screenshots) the\n"
         "                    same seed plays the same games (answers of the Java host come\n"
         "                    after a second of wall-clock time, so its runs may differ)\n"
         "  --host H          who answers the game's host requests: desktop (default), or java:\n"
         "                    the phone's calls over JNI, to the reference Java host in a JVM\n"
         "                    started inside this program\n"
         "  --record FILE     write the run to FILE as it goes, to be played again exactly\n"
         "  --replay FILE     play a recorded run again (in a window, or --headless as fast as\n"
         "                    the CPU allows); stops at the first frame that differs\n"
         "  --resize-at F WxH the window takes W x H after frame F (windowed runs only)\n"
         "  --help, -h        print this and exit\n"
         "  --version         print the version and exit\n"
         "keys: drag to aim, release to fire; P or Space pauses and resumes; Escape closes the "
         "top\n"
         "dialog, or asks to quit (press it again to quit)\n";
}

const char* Version() {
  return DRIBO_VERSION;
}

namespace {
// Splits at the first 'x': "720x1280" gives 720 and 1280, while "1x2x3" fails because "2x3" is not
// a whole number. Zero and negative sides are refused, but there is no upper limit here; --screen
// adds its own. Width may already be written when the height fails.
bool ParseSize(const std::string& value, int& width, int& height) {
  const size_t x = value.find('x');
  return x != std::string::npos && ParseInt(value.substr(0, x), width) &&
         ParseInt(value.substr(x + 1), height) && width >= 1 && height >= 1;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  bool gamesGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the following argument whatever it looks like, so "--frames --headless" reads
    // "--headless" as the frame count and is then refused. `arg` is bound to the element, not to
    // the index, and still names the option after the step.
    auto next = [&](std::string& value) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    std::string value;
    // Help and version are all the run does, whatever came before them.
    if (arg == "--help" || arg == "-h") {
      // A fresh Options drops what was parsed so far, and later arguments are not looked at. A bad
      // argument before this one has already ended the parse with its error.
      Options help;
      help.help = true;
      return help;
    } else if (arg == "--version") {
      Options version;
      version.version = true;
      return version;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!next(value)) return std::nullopt;
      // Negative counts are refused because -1 is the stored mark for a run without a frame limit;
      // 0 is allowed here.
      if (!ParseInt(value, options.frames) || options.frames < 0) {
        error = "--frames needs a whole number of at least 0, not '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--screen") {
      if (!next(value)) return std::nullopt;
      if (!ParseSize(value, options.screenWidth, options.screenHeight)) {
        error = "--screen needs WIDTHxHEIGHT in pixels, not '" + value + "'";
        return std::nullopt;
      }
      // Checked apart from ParseSize, which --resize-at shares without this limit. A side of 8192
      // passes, 8193 does not.
      if (options.screenWidth > Options::kMaxScreenSide ||
          options.screenHeight > Options::kMaxScreenSide) {
        const std::string most = std::to_string(Options::kMaxScreenSide);
        error = "--screen takes at most ";
        error += most;
        error += 'x';
        error += most;
        error += " pixels, not '" + value + "'";
        return std::nullopt;
      }
      options.screenGiven = true;
    } else if (arg == "--screenshot") {
      if (!next(value)) return std::nullopt;
      if (value.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.screenshot = value;
    } else if (arg == "--resize-at") {
      if (!next(value)) return std::nullopt;
      std::string size;
      // The order matters: the size is fetched only once the frame number is good. If the size is
      // missing, the message from `next` is replaced by the fuller one below.
      if (!ParseInt(value, options.resizeAt) || options.resizeAt < 1 || !next(size) ||
          !ParseSize(size, options.resizeWidth, options.resizeHeight)) {
        error =
            "--resize-at needs a frame of at least 1 and WIDTHxHEIGHT, as in --resize-at 60 "
            "1280x720";
        return std::nullopt;
      }
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--games") {
      if (!next(value)) return std::nullopt;
      if (!ParseInt(value, options.games) || options.games < 1) {
        error = "--games needs a whole number of at least 1, not '" + value + "'";
        return std::nullopt;
      }
      // Needed after the loop, since an explicit "--games 1" leaves the same value as the default.
      gamesGiven = true;
    } else if (arg == "--seed") {
      if (!next(value)) return std::nullopt;
      // Unsigned parsing refuses "-1" and anything above the 64-bit range. Seed 0 is a real seed,
      // distinct from no seed because the field is optional.
      std::uint64_t seed = 0;
      if (!ParseWhole(value, seed)) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--record" || arg == "--replay") {
      if (!next(value)) return std::nullopt;
      if (value.empty()) {
        error = arg + " needs a file name";
        return std::nullopt;
      }
      (arg == "--record" ? options.record : options.replay) = value;
    } else if (arg == "--host") {
      if (!next(value)) return std::nullopt;
      if (value == "desktop") {
        options.host = HostKind::kDesktop;
      } else if (value == "java") {
        options.host = HostKind::kJava;
      } else {
        error = "--host needs desktop or java, not '" + value + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
  }
  // resizeAt stays -1 unless the option was given, and a given frame is at least 1, so a positive
  // value means it was asked for.
  if (options.resizeAt > 0 && options.headless) {
    error = "--resize-at needs a window (no --headless)";
    return std::nullopt;
  }
  if (gamesGiven && !options.autoplay) {
    error = "--games needs --autoplay";
    return std::nullopt;
  }
  if (!options.replay.empty() &&
      (options.autoplay || options.seed || !options.record.empty() || options.screenGiven)) {
    error =
        "--replay takes the recording's own seed, screen and player; it goes with --headless, "
        "--frames and --screenshot only";
    return std::nullopt;
  }
  // Must come before the zero check and after the loop: with no --frames the -1 becomes 60, while
  // an explicit "--frames 0" stays 0 and is refused below, as there would be no last frame to
  // write.
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 60;
  if (!options.screenshot.empty() && options.frames == 0) {
    error = "--screenshot needs at least one frame";
    return std::nullopt;
  }
  return options;
}

}  // namespace dribo::desktop
