#include "ui/toast_util.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "ui/extend_node.h"

namespace dribo {

UIToast::~UIToast() {
  // The handle must not outlive the scene that resolves it.
  if (ToastUtil::current().Id() == Id()) ToastUtil::current() = nullptr;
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
