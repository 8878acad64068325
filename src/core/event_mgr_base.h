// EventMgrBase: the process-wide publish-and-subscribe table behind the game's events. It maps an
// event key to an ordered list of listeners that all share one signature (their argument types);
// a listener or a broadcast with another signature fails with an EventError carrying the bus's
// fixed message, and the bus catches nothing. Lists are immutable: adding or removing builds a new
// one, so a broadcast runs over the list as it was when it began and changes made by its listeners
// count from the next broadcast. Main thread only; the bus has static state and no instances.
//
// Listeners whose targets belong to an engine are dropped when that engine ends, so the table
// never calls into a scene that is gone (the game has one engine; tests make many).
#pragma once

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/callback.h"
#include "core/event_key.h"

namespace dribo {

/// A failure of the event bus; what() is the bus's message.
class EventError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
/// One key's listeners: never changed once built.
struct ListenerList {
  Signature signature;
  std::vector<CallbackData> callbacks;
};
}  // namespace detail

class EventMgrBase {
 public:
  EventMgrBase() = delete;

  /// Appends `callback` to the listeners of `key`; the same callback added twice is called twice.
  /// Fails when the key's listeners have another signature.
  template <class... Args>
  static void AddListener(const EventKey& key, const Callback<Args...>& callback) {
    Add(key, detail::kSignatureOf<Args...>, callback.Data());
  }

  /// Removes the most recently added listener equal to `callback` (a callback not listed changes
  /// nothing). Fails when the key has no listeners or they have another signature.
  template <class... Args>
  static void RemoveListener(const EventKey& key, const Callback<Args...>& callback) {
    Remove(key, detail::kSignatureOf<Args...>, callback.Data());
  }

  /// Calls every listener of `key` with `args`, in the order they were added. Nothing when the key
  /// has no listeners; fails when they have another signature (the argument types are exact).
  template <class... Args>
  static void Broadcast(const EventKey& key, Args... args) {
    const std::shared_ptr<const detail::ListenerList> list =
        Listeners(key, detail::kSignatureOf<Args...>);
    if (!list) return;
    const std::tuple<const Args&...> pack(args...);
    for (const detail::CallbackData& callback : list->callbacks) callback.invoke(callback, &pack);
  }

  /// How many listeners `key` has (0 when the table has no entry for it).
  static int ListenerCount(const EventKey& key);

 private:
  static void Add(const EventKey& key, const detail::Signature& signature,
                  const detail::CallbackData& callback);
  static void Remove(const EventKey& key, const detail::Signature& signature,
                     const detail::CallbackData& callback);
  /// The key's current list, or nullptr when it has no entry; fails on another signature.
  static std::shared_ptr<const detail::ListenerList> Listeners(const EventKey& key,
                                                               const detail::Signature& signature);
};

}  // namespace dribo
