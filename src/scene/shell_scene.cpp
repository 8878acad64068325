/*
 * Builds the shell's nodes in one pass and returns plain pointers to them in a Shell. BuildShell
 * puts the activity and toast hosts on one canvas, while the application, resources, sound and
 * bridge sit on nodes of their own beside it. The two template helpers run while the resources
 * node is filled, and ResAssets keeps their results. GameApp is added first but gets its activity
 * host only once the canvas exists.
 */
#include "scene/shell_scene.h"

#include "app/activity_stack.h"
#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "bridge/korva_bridge.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene/sound_names.h"
#include "ui/canvas_adjust_m.h"
#include "ui/res_assets.h"
#include "ui/toast_util.h"
#include "ui/ui_button.h"
#include "ui/ui_dialog.h"

namespace dribo::scene {

// Anchors at the parent's opposite corners plus a zero sizeDelta give the parent's exact size, and
// keep it when the parent is resized. An existing RectTransform is reused, so a node that already
// has one is safe to pass; its pivot and position stay as they were.
void Stretch(engine::Node& node) {
  auto* rect = node.GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = node.AddComponent<engine::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
}

namespace {

engine::Node* MakeToastTemplate(engine::Scene& scene) {
  engine::Node* toast = scene.CreateTemplate("layToast");
  toast->AddComponent<engine::RectTransform>()->sizeDelta = {layout::kToastSize.x,
                                                             layout::kToastSize.y};
  auto* panel = toast->AddComponent<engine::Image>();
  panel->SetSprite(engine::sprites::kRoundedRect);
  panel->sliced = true;
  panel->SetColor(layout::kToastPanel);
  // The panel and its label both ignore raycasts, so a toast never swallows a tap meant for what
  // lies under it.
  panel->raycastTarget = false;
  auto* group = toast->AddComponent<engine::CanvasGroup>();
  // The group's alpha covers panel and label together, so a fresh toast starts invisible. UIToast
  // gets this same group below.
  group->SetAlpha(0.0f);

  engine::Node* labelNode = toast->CreateChild("Label");
  Stretch(*labelNode);
  auto* label = labelNode->AddComponent<engine::Text>();
  label->SetColor(layout::kToastText);
  label->fontSize = layout::kToastFontSize;
  label->raycastTarget = false;

  auto* ui = toast->AddComponent<UIToast>();
  ui->label = label;
  ui->canvas = group;
  return toast;
}

// A full-screen dim background that catches taps beside a dialog; no children of its own.
engine::Node* MakeDialogLayerTemplate(engine::Scene& scene) {
  engine::Node* layer = scene.CreateTemplate("layDialog");
  Stretch(*layer);
  auto* background = layer->AddComponent<engine::Image>();
  background->SetColor(UIDialog::GrayColor);
  auto* button = layer->AddComponent<UIButton>();
  button->isSound = false;  // a tap beside a dialog is silent
  // With no transition the button leaves its target graphic alone, so the dim colour doesn't
  // flicker when pressed.
  button->transition = engine::Selectable::Transition::kNone;
  button->targetGraphic = background;
  return layer;
}

}  // namespace

Shell BuildShell(engine::Engine& engine, std::unique_ptr<KorvaBridgePlatform> platform) {
  engine::Scene& scene = engine.GetScene();
  Shell shell;

  shell.app = scene.CreateNode(kAppNode);
  auto* app = shell.app->AddComponent<GameApp>();
  shell.app->AddComponent<ActivityStack>();

  shell.canvas = scene.CreateNode(kCanvasNode);
  shell.canvas->AddComponent<engine::Canvas>();
  auto* scaler = shell.canvas->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = layout::kReferenceResolution;
  shell.canvas->AddComponent<CanvasAdjustM>();

  // Created before the toast host: later siblings draw on top, so swapping the two would put
  // toasts behind the activities and their dialogs.
  shell.activities = scene.CreateNode(kActivitiesNode, shell.canvas);
  Stretch(*shell.activities);
  app->activity = shell.activities;

  shell.toasts = scene.CreateNode(kToastsNode, shell.canvas);
  Stretch(*shell.toasts);
  // Toasts sit lower than their own offset puts them, clear of the dialogs' buttons.
  shell.toasts->SetLocalPosition({0.0f, layout::kToastsLowered, 0.0f});
  shell.toasts->AddComponent<ToastMgr>();

  shell.resources = scene.CreateNode(kResourcesNode);
  auto* assets = shell.resources->AddComponent<ResAssets>();
  assets->layToast = MakeToastTemplate(scene);
  assets->layDialog = MakeDialogLayerTemplate(scene);
  assets->sMenu = engine.Get<engine::Audio>().LoadClip(kSoundMenu.path);

  shell.sound = scene.CreateNode(kSoundNode);
  // Sources made up front, so that a big volley's sounds find theirs without making one mid-play:
  // a 50-ball volley plays up to seventeen at once. The pool still grows past these when it must.
  shell.sound->AddComponent<SoundMgr>()->count = 24;

  shell.bridge = scene.CreateNode(kBridgeNode);
  // Ownership of the platform moves into the bridge here; nothing after this line may use
  // `platform`.
  shell.bridge->AddComponent<KorvaBridge>(std::move(platform));
  return shell;
}

}  // namespace dribo::scene
