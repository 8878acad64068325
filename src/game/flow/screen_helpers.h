// CommUtil: small helpers shared by the game's screens and dialogs: the timer's text of a count of
// seconds ("MM:SS", minutes growing past 99), the button handlers that templates reach by method
// name, and the scene-data parts a component cannot work without.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace dribo {

struct CommUtil {
  /// Negative counts as 0; 65 gives "01:05", 6005 gives "100:05".
  static std::string TimerToMMSS(std::int32_t seconds);

  /// The part `ref` names, or nullptr when the scene data left it out or it is gone: a broken
  /// scene, which fails in debug builds and writes an error line naming `owner` and `part` in
  /// release builds.
  template <class T>
  static T* Part(const engine::Ref<T>& ref, const engine::Component& owner, std::string_view part) {
    T* found = ref.Get();
    if (found == nullptr) ReportMissingPart(owner, part);
    return found;
  }

  /// Writes the error line of a missing scene part (and fails in debug builds).
  static void ReportMissingPart(const engine::Component& owner, std::string_view part);
};

/// One button handler of a component, reached by its method name through OnMessage.
template <class T>
struct ButtonRoute {
  /// The method name a template's button sends.
  std::string_view method;
  /// The handler it runs.
  void (T::*handler)();
};

/// Runs the handler of `routes` named `method` on `self`; false when none has that name.
template <class T, std::size_t N>
bool RouteButton(T& self, std::string_view method, const ButtonRoute<T> (&routes)[N]) {
  for (const ButtonRoute<T>& route : routes) {
    if (route.method == method) {
      (self.*route.handler)();
      return true;
    }
  }
  return false;
}

}  // namespace dribo
