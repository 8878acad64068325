// ExtendUI: text labels: setting the text and the counting-up number of a score label.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace dribo {

class ExtendUI {
 public:
  static void SetText(engine::Text& ui, std::string text);

  /// Counts the label's number from `start` to `last` over `duration` seconds of real time (it runs
  /// while the game is frozen). A count still running on the label first jumps to its end.
  static void PlayAnimScore(engine::Text& lbl, std::int32_t start, std::int32_t last,
                            float duration);
};

}  // namespace dribo
