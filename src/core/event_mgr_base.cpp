#include "core/event_mgr_base.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <cstdlib>
#include <iterator>
#include <map>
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

using ListPtr = std::shared_ptr<const detail::ListenerList>;

/// The one table of the process: made empty on first use, never replaced.
std::map<EventKey, ListPtr>& EventTable() {
  static std::map<EventKey, ListPtr> table;
  return table;
}

ListPtr MakeList(const detail::Signature& signature, std::vector<detail::CallbackData> callbacks) {
  return std::make_shared<const detail::ListenerList>(
      detail::ListenerList{signature, std::move(callbacks)});
}

/// Drops, when its engine ends, every listener whose target belongs to that engine: their weak
/// handles would otherwise refer to the engine's freed object registry.
class EngineListenerSweep final : public engine::EngineExtension {
 public:
  explicit EngineListenerSweep(engine::Engine& engine) : engine_(engine) {}
  ~EngineListenerSweep() override {
    auto& table = EventTable();
    for (auto it = table.begin(); it != table.end();) {
      const detail::ListenerList& list = *it->second;
      std::vector<detail::CallbackData> kept;
      for (const detail::CallbackData& callback : list.callbacks) {
        if (callback.owner != &engine_) kept.push_back(callback);
      }
      if (kept.size() == list.callbacks.size()) {
        ++it;
      } else if (kept.empty()) {
        it = table.erase(it);
      } else {
        it->second = MakeList(list.signature, std::move(kept));
        ++it;
      }
    }
  }

 private:
  engine::Engine& engine_;
};

// The checks before each change; they throw before anything is changed.

void OnListenerAdding(const EventKey& key, const detail::Signature& signature,
                      const ListPtr& list) {
  if (list && !list->callbacks.empty() && !(list->signature == signature)) {
    throw EventError(fmt::format(
        "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
        key.Text(), list->signature.name(), signature.name()));
  }
}

void OnListenerRemoving(const EventKey& key, const detail::Signature& signature,
                        const ListPtr* list) {
  if (list == nullptr) throw EventError(fmt::format("移除监听错误：没有事件码{0}", key.Text()));
  if ((*list)->callbacks.empty()) {
    throw EventError(fmt::format("移除监听错误：事件{0}没有对应的委托", key.Text()));
  }
  if (!((*list)->signature == signature)) {
    throw EventError(fmt::format(
        "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
        key.Text(), (*list)->signature.name(), signature.name()));
  }
}

void OnListenerRemoved(std::map<EventKey, ListPtr>::iterator entry) {
  if (entry->second->callbacks.empty()) EventTable().erase(entry);
}

}  // namespace

void EventMgrBase::Add(const EventKey& key, const detail::Signature& signature,
                       const detail::CallbackData& callback) {
  auto& table = EventTable();
  const auto found = table.find(key);
  const ListPtr* current = found == table.end() ? nullptr : &found->second;
  OnListenerAdding(key, signature, current ? *current : ListPtr());

  std::vector<detail::CallbackData> callbacks;
  if (current) callbacks = (*current)->callbacks;
  callbacks.push_back(callback);
  ListPtr extended = MakeList(signature, std::move(callbacks));
  if (callback.owner != nullptr) callback.owner->Get<EngineListenerSweep>();
  if (current) {
    found->second = std::move(extended);
  } else {
    table.emplace(key, std::move(extended));
  }
}

void EventMgrBase::Remove(const EventKey& key, const detail::Signature& signature,
                          const detail::CallbackData& callback) {
  auto& table = EventTable();
  const auto found = table.find(key);
  OnListenerRemoving(key, signature, found == table.end() ? nullptr : &found->second);

  const std::vector<detail::CallbackData>& callbacks = found->second->callbacks;
  for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
    if (!it->SameAs(callback)) continue;
    std::vector<detail::CallbackData> rest;
    rest.reserve(callbacks.size() - 1);
    const auto removed = std::prev(it.base());
    rest.insert(rest.end(), callbacks.begin(), removed);
    rest.insert(rest.end(), std::next(removed), callbacks.end());
    found->second = MakeList(signature, std::move(rest));
    break;
  }
  OnListenerRemoved(found);
}

std::shared_ptr<const detail::ListenerList> EventMgrBase::Listeners(
    const EventKey& key, const detail::Signature& signature) {
  auto& table = EventTable();
  const auto found = table.find(key);
  if (found == table.end()) return nullptr;
  const ListPtr& list = found->second;
  if (list->callbacks.empty() || !(list->signature == signature)) {
    throw EventError(fmt::format("广播事件错误：事件{0}对应委托具有不同的类型", key.Text()));
  }
  return list;
}

int EventMgrBase::ListenerCount(const EventKey& key) {
  const auto& table = EventTable();
  const auto found = table.find(key);
  return found == table.end() ? 0 : static_cast<int>(found->second->callbacks.size());
}

}  // namespace dribo
