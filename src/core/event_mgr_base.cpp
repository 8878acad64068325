#include "core/event_mgr_base.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/extension.h"

namespace dribo {

namespace detail {

namespace {
std::string ArgumentTypeName(const std::type_info& type) {
  if (type == typeid(std::string)) return "std::string";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}
}  // namespace

std::string CallbackTypeName(std::initializer_list<const std::type_info*> arguments) {
  std::string name = "Callback<";
  bool first = true;
  for (const std::type_info* argument : arguments) {
    if (!first) name += ", ";
    name += ArgumentTypeName(*argument);
    first = false;
  }
  name += ">";
  return name;
}

}  // namespace detail

namespace {

using detail::ListenerList;

/// The one table of the process, made empty on first use and never replaced. A key keeps its
/// entry once it had listeners; a null list there means it has none (no entry, to the bus's
/// rules), so a key's first listener again needs no new entry.
struct Bus {
  std::map<EventKey, ListenerList*> table;
  std::vector<std::unique_ptr<ListenerList>> lists;  // every list ever made; none is freed
  std::vector<ListenerList*> spare;                  // neither stored nor broadcast over
};

Bus& TheBus() {
  static Bus bus;
  return bus;
}

/// An empty list of `signature`, reused when one is spare, to be stored under a key.
ListenerList* Fresh(const detail::Signature& signature) {
  Bus& bus = TheBus();
  ListenerList* list = nullptr;
  if (bus.spare.empty()) {
    list = bus.lists.emplace_back(std::make_unique<ListenerList>()).get();
  } else {
    list = bus.spare.back();
    bus.spare.pop_back();
  }
  list->signature = signature;
  list->callbacks.clear();
  list->current = true;
  return list;
}

/// Keeps `list` for reuse once it is neither stored under a key nor broadcast over.
void ReuseWhenIdle(ListenerList& list) {
  if (!list.current && list.broadcasts == 0) TheBus().spare.push_back(&list);
}

/// `list` is no longer stored under its key; it is reused once no broadcast runs over it.
void Retire(ListenerList* list) {
  list->current = false;
  ReuseWhenIdle(*list);
}

/// The list stored in `slot`, ready to change: when a broadcast runs over it, a copy takes its
/// place so that the broadcast goes on over the list as it began.
ListenerList& Writable(ListenerList*& slot) {
  if (slot->broadcasts == 0) return *slot;
  ListenerList* copy = Fresh(slot->signature);
  copy->callbacks = slot->callbacks;
  Retire(slot);
  slot = copy;
  return *copy;
}

/// After a removal: a key left without listeners has no list.
void OnListenerRemoved(ListenerList*& slot) {
  if (!slot->callbacks.empty()) return;
  Retire(slot);
  slot = nullptr;
}

/// Drops, when its engine ends, every listener whose target belongs to that engine: their weak
/// handles would otherwise refer to the engine's freed object registry.
class EngineListenerSweep final : public engine::EngineExtension {
 public:
  explicit EngineListenerSweep(engine::Engine& engine) : engine_(engine) {}
  ~EngineListenerSweep() override {
    const auto ours = [this](const detail::CallbackData& callback) {
      return callback.owner == &engine_;
    };
    for (auto& [key, slot] : TheBus().table) {
      if (slot == nullptr || std::none_of(slot->callbacks.begin(), slot->callbacks.end(), ours)) {
        continue;
      }
      std::erase_if(Writable(slot).callbacks, ours);
      OnListenerRemoved(slot);
    }
  }

 private:
  engine::Engine& engine_;
};

// The checks before each change; they throw before anything is changed.

void OnListenerAdding(const EventKey& key, const detail::Signature& signature,
                      const ListenerList* list) {
  if (list != nullptr && !list->callbacks.empty() && !(list->signature == signature)) {
    throw EventError(fmt::format(
        "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
        key.Text(), list->signature.name(), signature.name()));
  }
}

void OnListenerRemoving(const EventKey& key, const detail::Signature& signature,
                        const ListenerList* list) {
  if (list == nullptr) throw EventError(fmt::format("移除监听错误：没有事件码{0}", key.Text()));
  if (list->callbacks.empty()) {
    throw EventError(fmt::format("移除监听错误：事件{0}没有对应的委托", key.Text()));
  }
  if (!(list->signature == signature)) {
    throw EventError(fmt::format(
        "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
        key.Text(), list->signature.name(), signature.name()));
  }
}

}  // namespace

void EventMgrBase::Add(const EventKey& key, const detail::Signature& signature,
                       const detail::CallbackData& callback) {
  auto& table = TheBus().table;
  auto found = table.find(key);
  OnListenerAdding(key, signature, found == table.end() ? nullptr : found->second);

  if (callback.owner != nullptr) callback.owner->Get<EngineListenerSweep>();
  if (found == table.end()) found = table.emplace(key, nullptr).first;
  ListenerList*& slot = found->second;
  if (slot == nullptr) slot = Fresh(signature);
  Writable(slot).callbacks.push_back(callback);
}

void EventMgrBase::Remove(const EventKey& key, const detail::Signature& signature,
                          const detail::CallbackData& callback) {
  auto& table = TheBus().table;
  const auto found = table.find(key);
  OnListenerRemoving(key, signature, found == table.end() ? nullptr : found->second);

  ListenerList*& slot = found->second;
  const std::vector<detail::CallbackData>& callbacks = slot->callbacks;
  for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
    if (!it->SameAs(callback)) continue;
    const auto index = std::distance(callbacks.begin(), std::prev(it.base()));
    std::vector<detail::CallbackData>& changed = Writable(slot).callbacks;
    changed.erase(changed.begin() + index);
    break;
  }
  OnListenerRemoved(slot);
}

detail::ListenerList* EventMgrBase::Listeners(const EventKey& key,
                                              const detail::Signature& signature) {
  auto& table = TheBus().table;
  const auto found = table.find(key);
  if (found == table.end() || found->second == nullptr) return nullptr;
  ListenerList* list = found->second;
  if (list->callbacks.empty() || !(list->signature == signature)) {
    throw EventError(fmt::format("广播事件错误：事件{0}对应委托具有不同的类型", key.Text()));
  }
  return list;
}

void EventMgrBase::EndBroadcast(detail::ListenerList& list) {
  --list.broadcasts;
  ReuseWhenIdle(list);
}

int EventMgrBase::ListenerCount(const EventKey& key) {
  const auto& table = TheBus().table;
  const auto found = table.find(key);
  return found == table.end() || found->second == nullptr
             ? 0
             : static_cast<int>(found->second->callbacks.size());
}

}  // namespace dribo
