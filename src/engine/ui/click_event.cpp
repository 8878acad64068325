#include "engine/ui/click_event.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

constexpr ClickEvent::ListenerId kRemoved = 0;

// While the event runs, entries are only marked: the running call must stay alive and the loops
// over the lists must not shift. Compact() drops them once no Invoke runs.
template <class List>
bool MarkRemoved(List& list, ClickEvent::ListenerId id) {
  for (auto& entry : list) {
    if (entry.id == id) {
      entry.id = kRemoved;
      return true;
    }
  }
  return false;
}

}  // namespace

// The messages are copied as one vector, so every handle is made in place where Instantiate
// records it for remapping.
ClickEvent::ClickEvent(const ClickEvent& other)
    : messages_(other.messages_), nextId_(other.nextId_) {
  std::erase_if(messages_, [](const Message& m) { return m.id == kRemoved; });
}

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> call) {
  if (!call) return kRemoved;
  const ListenerId id = nextId_++;
  calls_.push_back({id, std::make_shared<const std::function<void()>>(std::move(call))});
  return id;
}

ClickEvent::ListenerId ClickEvent::AddListener(const Ref<Component>& target, std::string method) {
  if (!target || method.empty()) return kRemoved;
  const ListenerId id = nextId_++;
  messages_.push_back({id, target, std::move(method)});
  return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
  if (id == kRemoved) return false;
  if (!MarkRemoved(messages_, id) && !MarkRemoved(calls_, id)) return false;
  pendingRemoval_ = true;
  Compact();
  return true;
}

void ClickEvent::RemoveAllListeners() {
  for (Message& m : messages_) m.id = kRemoved;
  for (Call& c : calls_) c.id = kRemoved;
  pendingRemoval_ = true;
  Compact();
}

int ClickEvent::ListenerCount() const {
  const auto live = [](const auto& entry) { return entry.id != kRemoved; };
  return static_cast<int>(std::count_if(messages_.begin(), messages_.end(), live) +
                          std::count_if(calls_.begin(), calls_.end(), live));
}

void ClickEvent::Invoke(Scene& scene) {
  ++invoking_;
  // Counts taken now: listeners added by a listener wait for the next click. Entries are reached
  // by index because adding may move them.
  const std::size_t messageCount = messages_.size();
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < messageCount; ++i) {
    if (messages_[i].id == kRemoved) continue;
    Component* target = messages_[i].target.Get();
    if (target == nullptr) continue;
    const std::string method = messages_[i].method;
    bool taken = false;
    scene.Guard([&] { taken = target->OnMessage(method, {}); });
    if (!taken) {
      scene.GetEngine().GetLog().Error("Click: '{}' has no method '{}'", target->GetNode().Name(),
                                       method);
    }
  }
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls_[i].id == kRemoved) continue;
    // Held here, so the listener may remove itself (or everything) while it runs.
    const std::shared_ptr<const std::function<void()>> call = calls_[i].call;
    scene.Guard([&] { (*call)(); });
  }
  --invoking_;
  Compact();
}

void ClickEvent::Compact() {
  if (invoking_ > 0 || !pendingRemoval_) return;
  std::erase_if(messages_, [](const Message& m) { return m.id == kRemoved; });
  std::erase_if(calls_, [](const Call& c) { return c.id == kRemoved; });
  pendingRemoval_ = false;
}

}  // namespace engine
