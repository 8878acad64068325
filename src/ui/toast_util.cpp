#include "ui/toast_util.h"

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "ui/actions.h"
#include "ui/extend_node.h"
#include "ui/res_assets.h"

namespace dribo {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kStaySeconds = 1.5f;
}  // namespace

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

void UIToast::Start() {
  engine::CanvasGroup* group = canvas.Get();
  engine::Tween life = Actions::sequence(*this);
  if (group != nullptr) life.Append(Actions::alpha(*group, 1.0f, kFadeSeconds));
  life.AppendInterval(kStaySeconds);
  if (group != nullptr) life.Append(Actions::alpha(*group, 0.0f, kFadeSeconds));
  life.AppendCallback([self = engine::Ref<UIToast>(this)] {
        if (self) GameApp::Destroy(*self);
      })
      .SetIndependentOfTimeScale(true);
}

void ToastUtil::show(const std::string& msg) {
  if (msg.empty()) return;
  engine::Node& host = ToastMgr::Instance()->GetNode();
  engine::Node* node = host.GetScene().Instantiate(*ResAssets::Instance()->layToast);
  UIToast* toast = node->GetComponent<UIToast>();
  if (toast != nullptr) {
    toast->SetLabel(msg);
    current() = toast;
  }
  ExtendNode::AddActor(host, *node, true);
  node->SetLocalPosition({0.0f, kOffsetY, 0.0f});
}

engine::Ref<UIToast>& ToastUtil::current() {
  static engine::Ref<UIToast> shown;
  return shown;
}

void ToastUtil::Cancel() {
  // UIToast::Destroy catches and logs its own failures.
  if (UIToast* toast = current().Get()) toast->Destroy();
}

}  // namespace dribo
