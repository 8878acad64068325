// ClickEvent: the listeners of a button's click. Two kinds:
//   calls     any callable, added at run time; copies of the button start without them (a callable
//             cannot be pointed at the copy's objects);
//   messages  a component and a method name (delivered through Component::OnMessage with an empty
//             argument); kept by copies, with the component remapped into the copy like any Ref.
// Messages run before calls, each kind in the order added. Adding or removing listeners while the
// event runs is safe: a listener added meanwhile first runs on the next click, one removed
// meanwhile does not run any more (a running listener may remove itself).
// Needs the engine core (weak handles, the scene's guard for failures).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class Scene;

class ClickEvent {
 public:
  /// Names one listener for RemoveListener; never 0.
  using ListenerId = std::uint32_t;

  ClickEvent() = default;
  ClickEvent(const ClickEvent& other);
  ClickEvent& operator=(const ClickEvent&) = delete;

  /// Adds a call; an empty callable is refused (returns 0).
  ListenerId AddListener(std::function<void()> call);
  /// Adds a message to `method` of `target`; an absent target or empty name is refused (0).
  ListenerId AddListener(const Ref<Component>& target, std::string method);
  /// Removes one listener; false when there is none with this id.
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners();
  /// Listeners not removed (messages whose component is gone included).
  int ListenerCount() const;

  /// Runs every listener, each inside the scene's guard: a failure is logged as an exception
  /// entry and the others still run. A message that no component takes logs an error.
  void Invoke(Scene& scene);

 private:
  struct Call {
    ListenerId id;
    std::shared_ptr<const std::function<void()>> call;  // shared so a running call outlives moves
  };
  struct Message {
    ListenerId id;
    Ref<Component> target;
    std::string method;
  };

  void Compact();

  std::vector<Message> messages_;
  std::vector<Call> calls_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;  // nesting depth of Invoke
  bool pendingRemoval_ = false;
};

}  // namespace engine
