// Component: behaviour attached to a node. The engine calls its steps (all optional overrides):
//   Awake        once, when it is created (after the whole scene is built, for the start scene);
//   OnEnable     each time it becomes active and enabled; OnDisable the reverse;
//   Start        once, before its first Update, the first time it is active and enabled;
//   Update       every frame; LateUpdate after every frame's updates, tweens and routines;
//   FixedUpdate  every physics step;
//   OnCollisionEnter / OnCollisionStay / OnTriggerEnter  from the physics step;
//   OnApplicationFocus / OnApplicationPause  when the app gains or loses focus or is paused;
//   OnDestroy    once, when it is destroyed at the end of the frame.
// A failure thrown from a step is caught by the engine and logged as an exception entry.
// Needs its node, and through it the scene and the engine.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Node;
class Scene;
class Engine;
class Routine;
struct Collision;
class Collider;

/// Which optional per-frame steps a component type overrides; the scene only calls those.
enum StepMask : std::uint8_t {
  kStepNone = 0,
  kStepUpdate = 1 << 0,
  kStepLateUpdate = 1 << 1,
  kStepFixedUpdate = 1 << 2,
};

class Component : public Object {
 public:
  ~Component() override = default;

  /// The node this component is attached to (present for the component's whole life).
  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;

  /// Own enabled flag; a disabled component gets no per-frame steps.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  /// Enabled and its node active in the hierarchy (and part of the live scene).
  bool IsActiveAndEnabled() const;

  /// Starts a timed routine owned by this component: it runs at once up to its first wait, then
  /// from the frame loop. It ends when it returns, when the component is destroyed or when its
  /// node is deactivated.
  void StartRoutine(Routine routine);

  /// Ends every routine this component started.
  void StopAllRoutines();

  // The steps. Overrides are public so the scene can see, at compile time, which per-frame steps a
  // type has; game code does not call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

  /// A message by method name with one text argument (Scene::SendMessage). Return true when this
  /// component has a public method of that name and ran it.
  virtual bool OnMessage(std::string_view /*method*/, std::string_view /*argument*/) {
    return false;
  }

 protected:
  Component() = default;
  // Copies keep the component's own settings; engine bookkeeping starts afresh.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;  // its destruction steps ran; freed with its node or right after
  std::uint8_t steps_ = kStepNone;
  int stepIndex_[3] = {-1, -1, -1};  // place in the scene's Update, LateUpdate, FixedUpdate lists
  Component* (*cloner_)(const Component&) = nullptr;
};

namespace detail {
template <class T>
constexpr std::uint8_t StepsOf() {
  std::uint8_t mask = kStepNone;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kStepUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    mask |= kStepLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    mask |= kStepFixedUpdate;
  return mask;
}
}  // namespace detail

}  // namespace engine
