// GameApp: this game's application object, the one component every other part can reach through
// Instance(). It keeps the screen on, sizes the tweening library, starts the host SDK, names the
// node under which activities are attached and offers the two node-destroy helpers.
#pragma once

#include "app/game_app_base.h"
#include "core/mono_singleton.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace dribo {

/// The application object is reached through Instance(); the last one created is the one in use.
class GameApp final : public MonoSingleton<GameApp, SingletonPolicy::kLastWins, GameAppBase> {
 public:
  /// Tweens and sequences the tweening library reserves room for at start-up.
  static constexpr int kTweenCapacity = 500;
  static constexpr int kSequenceCapacity = 100;

  /// Parent node of started activities; set by the scene.
  engine::Ref<engine::Node> activity;

  /// Detaches `node` from its parent (world position kept), then destroys it at the end of the
  /// frame.
  static void Destroy(engine::Node& node);
  /// The same for the whole node of `component`.
  static void Destroy(engine::Component& component);

  ~GameApp() override;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
};

}  // namespace dribo
