/*
 * Turns a replay into text and back. Each record is one line ending in a hash of its content; the
 * text functions build such lines, and Reader takes them apart in order, first the header, then
 * frames, each followed by the records that belong to it. Reading stops at the first fault with a
 * message that names the line, and returns nothing rather than part of a replay. A text that stops
 * after a whole line but lacks its end line is accepted, with `closed` left unset. Load() puts a
 * size limit and the file reading in front of Parse().
 */
#include "replay/replay_format.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace dribo::replay {

namespace {

constexpr std::string_view kMagic = "dribo-replay";

// 32-bit FNV-1a; the multiplication wraps, as unsigned arithmetic does. The cast matters where
// char is signed: a byte above 127 would be widened with its upper bits set and give another hash
// than on a platform with unsigned char.
std::uint32_t LineHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

/// `content` as one whole line with its hash.
std::string Line(const std::string& content) {
  // Padded to eight hex digits because Next() accepts no other length.
  return fmt::format("{} *{:08x}\n", content, LineHash(content));
}

// The float's bit pattern in hex, so reading it gives back exactly the same value, with no decimal
// rounding: 1.0f is written as 3f800000.
std::string Bits(float value) {
  return fmt::format("{:x}", std::bit_cast<std::uint32_t>(value));
}

/// Backslash, newline and carriage return escaped, so an argument stays on its line.
std::string Escape(std::string_view text) {
  // Spaces stay as they are: the argument is the last word of its line, and the reader does not
  // split it.
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Reverses Escape(). False for a backslash at the very end or before a character other than the
// three Escape() writes; `out` then holds what was decoded up to there.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) return false;
    if (text[i] == '\\') {
      out += '\\';
    } else if (text[i] == 'n') {
      out += '\n';
    } else if (text[i] == 'r') {
      out += '\r';
    } else {
      return false;
    }
  }
  return true;
}

std::string_view PhaseName(engine::PointerPhase phase) {
  switch (phase) {
    case engine::PointerPhase::kPress:
      return "press";
    case engine::PointerPhase::kDrag:
      return "drag";
    case engine::PointerPhase::kRelease:
      return "release";
  }
  return "press";
}

/// The words of a line's content, split at single spaces; the last may keep spaces when asked.
std::vector<std::string_view> Words(std::string_view text, size_t most) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    // Once `most` - 1 words are split off, the rest goes in as one word, spaces included.
    if (words.size() + 1 == most) {
      words.push_back(text);
      break;
    }
    // Two spaces in a row give an empty word, which Number() refuses; a single space at the end of
    // the text is dropped.
    const size_t space = text.find(' ');
    words.push_back(text.substr(0, space));
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return words;
}

// True only if the whole text is one number that fits T: an empty text, "12x", " 12" and "+12" are
// refused. `out` may have been written even so: "12x" leaves 12 in it.
template <class T>
bool Number(std::string_view text, T& out, int base = 10) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool FloatBits(std::string_view text, float& out) {
  std::uint32_t bits = 0;
  if (!Number(text, bits, 16)) return false;
  out = std::bit_cast<float>(bits);
  return true;
}

/// The last four words of `words`: round, score, balls, field hash.
bool ReadCheck(const std::vector<std::string_view>& words, Check& check) {
  // Needs at least four words, or the subtraction wraps around; both callers check the count
  // first. Counting from the end serves both records: `at` is 1 for the five words of 'check' and
  // 2 for the six of 'end', which has its frame count in front.
  const size_t at = words.size() - 4;
  return Number(words[at], check.round) && Number(words[at + 1], check.score) &&
         Number(words[at + 2], check.balls) && Number(words[at + 3], check.field, 16);
}

std::string CheckWords(const Check& c) {
  return fmt::format("{} {} {} {:x}", c.round, c.score, c.balls, c.field);
}

// Reads one text, once: Read() moves the result out. The text, the name and the error string
// belong to the caller and must outlive the reader.
class Reader {
 public:
  Reader(std::string_view text, std::string_view name, std::string& error)
      : text_(text), name_(name), error_(error) {}

  std::optional<Replay> Read();

 private:
  // Returns false in every case, so a caller can report and leave in one statement. Lines count
  // from 1; the frame number is the count of frames read so far, and so names the frame being
  // filled.
  bool Fail(const std::string& why) {
    const std::string where = replay_.frames.empty()
                                  ? fmt::format("line {}", line_)
                                  : fmt::format("line {} (frame {})", line_, replay_.frames.size());
    error_ = fmt::format("{}: {}: {}", name_, where, why);
    return false;
  }
  /// The next line's content after its hash is checked; false at the end of the text or on fault.
  bool Next(std::string_view& content);
  bool ReadHeader();
  bool ReadRecord(std::string_view content);

  std::string_view text_;
  std::string_view name_;
  std::string& error_;
  size_t at_ = 0;
  int line_ = 0;
  // Tells apart the two reasons for which Next() returns false: a fault sets it, the plain end of
  // the text does not.
  bool failed_ = false;
  Replay replay_;
};

bool Reader::Next(std::string_view& content) {
  if (at_ >= text_.size()) return false;
  ++line_;
  const size_t newline = text_.find('\n', at_);
  if (newline == std::string_view::npos) {
    failed_ = true;
    return Fail("the file is cut short in the middle of a line");
  }
  const std::string_view whole = text_.substr(at_, newline - at_);
  at_ = newline + 1;
  // Searched from the end, since an answer's argument may itself contain " *". The mark and eight
  // hex digits make the 10 characters required below.
  const size_t mark = whole.rfind(" *");
  std::uint32_t hash = 0;
  if (mark == std::string_view::npos || whole.size() - mark != 10 ||
      !Number(whole.substr(mark + 2), hash, 16) || LineHash(whole.substr(0, mark)) != hash) {
    failed_ = true;
    return Fail("the line is damaged (its check does not match)");
  }
  content = whole.substr(0, mark);
  return true;
}

bool Reader::ReadHeader() {
  std::string_view content;
  // Reads one header line and returns its key and `count` values, or an empty list once the error
  // is written; testing `failed_` keeps it from replacing the message Next() has just given.
  // Surplus words stay in the last value: "seed 5 6" yields "5 6", which Number() refuses, while a
  // version may contain spaces.
  auto need = [&](std::string_view key, size_t count) -> std::vector<std::string_view> {
    if (!Next(content)) {
      if (!failed_) Fail(fmt::format("the header ends before its '{}' line", key));
      return {};
    }
    auto words = Words(content, count + 1);
    if (words.size() != count + 1 || words[0] != key) {
      Fail(fmt::format("expected the header's '{}' line, found '{}'", key, content));
      return {};
    }
    return words;
  };
  auto first = need(kMagic, 1);
  if (first.empty()) return false;
  int format = 0;
  if (!Number(first[1], format)) return Fail("not a replay file");
  // Checked before the other header lines are read, so a file in another format is reported as
  // such and not as a malformed line.
  if (format != kFormat) {
    return Fail(
        fmt::format("written in replay format {}; this game reads format {}", format, kFormat));
  }
  auto version = need("version", 1);
  if (version.empty()) return false;
  replay_.header.version = std::string(version[1]);
  if (replay_.header.version != GameVersion()) {
    return Fail(fmt::format("recorded by version {} of the game; this is version {}",
                            replay_.header.version, GameVersion()));
  }
  auto seed = need("seed", 1);
  if (seed.empty()) return false;
  if (!Number(seed[1], replay_.header.seed)) return Fail("the seed is not a whole number");
  auto screen = need("screen", 2);
  if (screen.empty()) return false;
  if (!Number(screen[1], replay_.header.screenWidth) ||
      !Number(screen[2], replay_.header.screenHeight) || replay_.header.screenWidth < 1 ||
      replay_.header.screenHeight < 1) {
    return Fail("the screen size is not two whole numbers of at least 1");
  }
  return true;
}

// Takes one line after the header. 'frame' opens a new frame; 'autoplay', 'watch' and 'end'
// concern the whole replay; the other records go into the newest frame.
bool Reader::ReadRecord(std::string_view content) {
  // Six words are the longest record, 'end' with its five values. Extra words either raise the
  // count or stay in the sixth word, where Number() refuses them.
  const auto words = Words(content, 6);
  const std::string_view key = words.empty() ? std::string_view() : words[0];
  auto count = [&](size_t n) {
    return words.size() == n + 1 || Fail(fmt::format("'{}' needs {} value(s)", key, n));
  };
  if (replay_.closed) return Fail("a record after the end line");
  // An optional part of the header, read here because ReadHeader() stops after its four fixed
  // lines.
  if (key == "autoplay") {
    if (!replay_.frames.empty()) return Fail("'autoplay' after the first frame");
    if (!count(2)) return false;
    if (!Number(words[1], replay_.header.autoplayGames) || replay_.header.autoplayGames < 1 ||
        !Number(words[2], replay_.header.autoplaySeed)) {
      return Fail("'autoplay' needs a game count of at least 1 and a seed");
    }
    return true;
  }
  if (key == "frame") {
    if (!count(1)) return false;
    Frame frame;
    // FloatBits() can yield NaN, for which every comparison is false; the negated form refuses it,
    // where `seconds < 0` would let it pass.
    if (!FloatBits(words[1], frame.seconds) || !(frame.seconds >= 0.0f) ||
        !(frame.seconds <= 10.0f)) {
      return Fail("the frame's time step is not a number of seconds from 0 to 10");
    }
    replay_.frames.push_back(std::move(frame));
    return true;
  }
  // The recorder puts this line after the frames, just before the end line. With 300 frames read,
  // 300 is accepted and 301 refused.
  if (key == "watch") {
    if (!count(1)) return false;
    if (!Number(words[1], replay_.watchFrom) || replay_.watchFrom < 0 ||
        replay_.watchFrom > static_cast<std::int64_t>(replay_.frames.size())) {
      return Fail("'watch' needs a frame count no greater than the frames before it");
    }
    return true;
  }
  if (key == "end") {
    std::int64_t frames = 0;
    if (words.size() != 6 || !ReadCheck(words, replay_.last)) {
      return Fail("'end' needs a frame count, a round, a score, a ball count and a field hash");
    }
    // A line's hash cannot show that whole lines are missing; this count shows when frames are.
    if (!Number(words[1], frames) || frames != static_cast<std::int64_t>(replay_.frames.size())) {
      return Fail(fmt::format("the end line counts {} frames; the file holds {}", words[1],
                              replay_.frames.size()));
    }
    replay_.closed = true;
    return true;
  }
  // Everything below is stored in the newest frame, and back() needs one to exist.
  if (replay_.frames.empty()) return Fail(fmt::format("'{}' before the first frame", key));
  Frame& frame = replay_.frames.back();
  // 'size', 'hover' and 'check' hold one value per frame, so a repeated record replaces the
  // earlier one; app events, answers and pointer events are appended in file order.
  if (key == "size") {
    int width = 0;
    int height = 0;
    if (!count(2)) return false;
    if (!Number(words[1], width) || !Number(words[2], height) || width < 1 || height < 1) {
      return Fail("the screen size is not two whole numbers of at least 1");
    }
    frame.size = {width, height};
  } else if (key == "focus" || key == "pause") {
    int on = 0;
    if (!count(1)) return false;
    if (!Number(words[1], on) || (on != 0 && on != 1)) {
      return Fail(fmt::format("'{}' needs 1 or 0", key));
    }
    // The reverse of FrameText(): "focus 0" becomes kFocusLost, "pause 1" kPaused and "pause 0"
    // kResumed.
    const bool focus = key == "focus";
    frame.app.push_back(
        focus ? (on != 0 ? engine::AppEvent::kFocusGained : engine::AppEvent::kFocusLost)
              : (on != 0 ? engine::AppEvent::kPaused : engine::AppEvent::kResumed));
  } else if (key == "answer") {
    // Split anew into at most three, as the split into six would break up an argument with spaces:
    // "answer Done a b c" gives the method "Done" and the argument "a b c". With only two parts
    // the argument stays empty.
    const auto parts = Words(content, 3);
    Answer answer;
    if (parts.size() < 2 || parts[1].empty() ||
        (parts.size() == 3 && !Unescape(parts[2], answer.argument))) {
      return Fail("'answer' needs a method name and an escaped argument");
    }
    answer.method = std::string(parts[1]);
    frame.answers.push_back(std::move(answer));
  } else if (key == "press" || key == "drag" || key == "release") {
    engine::PointerEvent event;
    event.phase = key == "press"  ? engine::PointerPhase::kPress
                  : key == "drag" ? engine::PointerPhase::kDrag
                                  : engine::PointerPhase::kRelease;
    if (!count(3)) return false;
    if (!FloatBits(words[1], event.position.x) || !FloatBits(words[2], event.position.y) ||
        !Number(words[3], event.pointerId)) {
      return Fail(fmt::format("'{}' needs a position and a pointer id", key));
    }
    frame.pointers.push_back(event);
  } else if (key == "hover") {
    engine::Vec2 at;
    if (!count(2)) return false;
    if (!FloatBits(words[1], at.x) || !FloatBits(words[2], at.y)) {
      return Fail("'hover' needs a position");
    }
    frame.hover = at;
  } else if (key == "back") {
    if (!count(0)) return false;
    frame.backKey = true;
  } else if (key == "pausekey") {
    if (!count(0)) return false;
    frame.pauseKey = true;
  } else if (key == "check") {
    Check check;
    if (!count(4)) return false;
    if (!ReadCheck(words, check)) {
      return Fail("'check' needs a round, a score, a ball count and a field hash");
    }
    frame.check = check;
  } else {
    return Fail(fmt::format("unknown record '{}'", key));
  }
  return true;
}

std::optional<Replay> Reader::Read() {
  if (text_.empty()) {
    error_ = fmt::format("{}: the file is empty", name_);
    return std::nullopt;
  }
  if (!ReadHeader()) return std::nullopt;
  std::string_view content;
  while (Next(content)) {
    if (!ReadRecord(content)) return std::nullopt;
  }
  if (failed_) return std::nullopt;
  return std::move(replay_);
}

}  // namespace

// ReadHeader() requires a recording's version to equal this one, so a build with another
// DRIBO_VERSION refuses the recordings made before.
std::string_view GameVersion() {
  return DRIBO_VERSION;
}

// The lines must keep the order in which ReadHeader() asks for them. The autoplay line is left out
// for a game count of 0, which the reader would refuse.
std::string HeaderText(const Header& header) {
  std::string text = Line(fmt::format("{} {}", kMagic, kFormat));
  text += Line("version " + header.version);
  text += Line(fmt::format("seed {}", header.seed));
  text += Line(fmt::format("screen {} {}", header.screenWidth, header.screenHeight));
  if (header.autoplayGames > 0) {
    text += Line(fmt::format("autoplay {} {}", header.autoplayGames, header.autoplaySeed));
  }
  return text;
}

// The 'frame' line has to come first, since it opens the frame that the reader adds the others to.
// A frame of 0.5 s with only the back key released gives two lines, "frame 3f000000" and "back",
// each with its hash.
std::string FrameText(const Frame& frame) {
  std::string text = Line("frame " + Bits(frame.seconds));
  if (frame.size) text += Line(fmt::format("size {} {}", frame.size->first, frame.size->second));
  for (const engine::AppEvent event : frame.app) {
    const bool focus =
        event == engine::AppEvent::kFocusGained || event == engine::AppEvent::kFocusLost;
    const bool on = event == engine::AppEvent::kFocusGained || event == engine::AppEvent::kPaused;
    text += Line(fmt::format("{} {}", focus ? "focus" : "pause", on ? 1 : 0));
  }
  for (const Answer& answer : frame.answers) {
    text +=
        Line(answer.argument.empty() ? "answer " + answer.method
                                     : "answer " + answer.method + " " + Escape(answer.argument));
  }
  for (const engine::PointerEvent& event : frame.pointers) {
    text += Line(fmt::format("{} {} {} {}", PhaseName(event.phase), Bits(event.position.x),
                             Bits(event.position.y), event.pointerId));
  }
  if (frame.hover)
    text += Line(fmt::format("hover {} {}", Bits(frame.hover->x), Bits(frame.hover->y)));
  if (frame.backKey) text += Line("back");
  if (frame.pauseKey) text += Line("pausekey");
  if (frame.check) {
    text += Line("check " + CheckWords(*frame.check));
  }
  return text;
}

std::string WatchText(std::int64_t frames) {
  return Line(fmt::format("watch {}", frames));
}

std::string EndText(std::int64_t frames, const Check& last) {
  return Line(fmt::format("end {} {}", frames, CheckWords(last)));
}

// `name` serves only the messages, and `error` is written only on failure.
std::optional<Replay> Parse(std::string_view text, std::string_view name, std::string& error) {
  return Reader(text, name, error).Read();
}

std::optional<Replay> Load(const std::filesystem::path& path, std::string& error) {
  std::error_code code;
  const std::uintmax_t bytes = std::filesystem::file_size(path, code);
  if (code) {
    error = fmt::format("{}: cannot read it: {}", path.string(), code.message());
    return std::nullopt;
  }
  // Tested before reading, so an oversized file is never loaded into memory; one of exactly
  // kMaxFileBytes is still read.
  if (bytes > kMaxFileBytes) {
    error = fmt::format("{}: {} bytes is more than a replay can be ({} bytes)", path.string(),
                        bytes, kMaxFileBytes);
    return std::nullopt;
  }
  // Binary, because the hashes cover the exact bytes and a text mode may translate line ends.
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set without the end bit, which is the case
  // caught here.
  if (!in.good() && !in.eof()) {
    error = fmt::format("{}: cannot read it", path.string());
    return std::nullopt;
  }
  return Parse(text, path.string(), error);
}

// The wording for messages; the file itself uses the shorter CheckWords().
std::string CheckText(const Check& check) {
  return fmt::format("round {}, score {}, balls {}, field {:x}", check.round, check.score,
                     check.balls, check.field);
}

}  // namespace dribo::replay
