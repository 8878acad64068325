// Toasts: short messages low on the screen. UIToast is the component of a toast; ToastUtil keeps
// the toast shown last so it can be cancelled (before the game asks the host to exit).
#pragma once

#include <string>

#include "core/mono_singleton.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

namespace dribo {

class UIToast : public engine::Component {
 public:
  ~UIToast() override;

  /// The message label and the group whose alpha fades the whole toast; set by the template.
  engine::Ref<engine::Text> label;
  engine::Ref<engine::CanvasGroup> canvas;

  /// Sets the message text.
  void SetLabel(std::string text);
  /// Destroys the toast's node; a failure is caught and written to the error log.
  void Destroy();

  /// Fades in, stays, fades out and removes itself, on real time.
  void Start() override;
};

/// The toast host: toasts are placed under its node. The last one created is the one in use.
class ToastMgr : public MonoSingleton<ToastMgr, SingletonPolicy::kLastWins> {};

class ToastUtil {
 public:
  /// Where a toast sits under the host, in the host's layout units.
  static constexpr float kOffsetY = -280.0f;

  /// Shows a toast with `msg` under the toast host; an empty text shows nothing.
  static void show(const std::string& msg);
  /// The toast shown last; reads absent once that toast is destroyed.
  static engine::Ref<UIToast>& current();
  /// Destroys the toast shown last, if it still exists.
  static void Cancel();
};

}  // namespace dribo
