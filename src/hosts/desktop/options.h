// Command line of the desktop program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dribo::desktop {

/// Who answers the game's host requests.
enum class HostKind {
  kDesktop,  // the desktop platform (DesktopPlatform)
  kJava,     // the phone's platform (KorvaPlatAndroid) over JNI, on the reference Java host
};

struct Options {
  /// The largest screen side in pixels (SDL's software renderer fails past a few gigabytes).
  static constexpr int kMaxScreenSide = 8192;

  bool help = false;     // --help or -h: print the usage and exit
  bool version = false;  // --version: print the version and exit
  bool headless = false;
  int frames = -1;  // -1: until the game asks to quit (a screenshot run defaults to 60)
  int screenWidth = 720;
  int screenHeight = 1280;
  bool screenGiven = false;  // --screen was given (a window then takes that size)
  std::string screenshot;    // PNG of the last frame; empty for none
  bool autoplay = false;     // the computer plays, through a player's pointer events
  int games = 1;             // games the autoplayer plays before the program ends
  /// Seeds the game's identifiers and clock readings (and the autoplayer's choices): the same
  /// seed plays the same games. Absent: the system's.
  std::optional<std::uint64_t> seed;
  HostKind host = HostKind::kDesktop;
  /// --resize-at: the window takes resizeWidth x resizeHeight (display units) after this frame;
  /// -1 for never. Windowed runs only.
  int resizeAt = -1;
  int resizeWidth = 0;
  int resizeHeight = 0;
  std::string record;  // replay file to write as the run goes; empty for none
  std::string replay;  // replay file to play instead of a player or the autoplayer; empty for none
};

/// Parses the arguments after the program name; on bad input returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text, printed for --help and on bad input.
const char* Usage();

/// The program's version ("0.1").
const char* Version();

}  // namespace dribo::desktop
