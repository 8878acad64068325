#include "ui/toast_util.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "ui/extend_node.h"

namespace dribo {

UIToast::~UIToast() {
  // The handle must not outlive the scene that resolves it. By the time a component is freed it
  // has left the registry (its own id reads null), so the handle is dropped when it no longer
  // resolves: it named this toast, or one already gone. A live current toast is kept.
  if (!ToastUtil::current()) ToastUtil::current() = nullptr;
}

void UIToast::SetLabel(std::string text) {
  if (engine::Text* text_label = label.Get()) text_label->SetText(std::move(text));
}

void UIToast::Destroy() {
  try {
    ExtendNode::Destroy(*this);
  } catch (const std::exception& e) {
    GetEngine().GetLog().Error("UIToast Destroy: {}", e.what());
  }
}

engine::Ref<UIToast>& ToastUtil::current() {
  static engine::Ref<UIToast> shown;
  return shown;
}

void ToastUtil::Cancel() {
  if (UIToast* toast = current().Get()) toast->Destroy();
}

}  // namespace dribo
