// EventMgrBase: the process-wide publish-and-subscribe table behind the game's events. It maps an
// event key to an ordered list of listeners that all share one signature (their argument types);
// a listener or a broadcast with another signature fails with an EventError carrying the bus's
// fixed message, and the bus catches nothing. A broadcast runs over the list as it was when it
// began: a change made while one runs goes into a fresh copy, which later broadcasts see, and the
// list the broadcast held is kept for reuse once it ends. With no broadcast running a change is
// made in place. Lists keep their storage, so adding and removing allocate nothing once the bus
// has seen as many listeners. Main thread only; the bus has static state and no instances.
//
// Listeners whose targets belong to an engine are dropped when that engine ends, so the table
// never calls into a scene that is gone (the game has one engine; tests make many).
#pragma once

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
/// One key's listeners; never changed while a broadcast runs over it.
struct ListenerList {
  Signature signature;
  std::vector<CallbackData> callbacks;
  int broadcasts = 0;    // broadcasts running over this list
  bool current = false;  // the list stored under its key (else kept for reuse once unused)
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
    detail::ListenerList* list = Listeners(key, detail::kSignatureOf<Args...>);
    if (list == nullptr) return;
    const Hold hold(*list);
    const std::tuple<const Args&...> pack(args...);
    for (const detail::CallbackData& callback : list->callbacks) callback.invoke(callback, &pack);
  }

  /// How many listeners `key` has (0 when the table has no entry for it).
  static int ListenerCount(const EventKey& key);

 private:
  /// Keeps a list unchanged while a broadcast runs over it, also when a listener throws.
  class Hold {
   public:
    explicit Hold(detail::ListenerList& list) : list_(list) { ++list_.broadcasts; }
    ~Hold() { EndBroadcast(list_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    detail::ListenerList& list_;
  };

  static void Add(const EventKey& key, const detail::Signature& signature,
                  const detail::CallbackData& callback);
  static void Remove(const EventKey& key, const detail::Signature& signature,
                     const detail::CallbackData& callback);
  /// The key's current list, or nullptr when it has no entry; fails on another signature.
  static detail::ListenerList* Listeners(const EventKey& key, const detail::Signature& signature);
  /// A broadcast over `list` ended: a list replaced meanwhile goes back for reuse.
  static void EndBroadcast(detail::ListenerList& list);
};

}  // namespace dribo
