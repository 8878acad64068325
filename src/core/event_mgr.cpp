/*
 * Forwards the game's EventType events to the bus of EventMgrBase, one thin wrapper per kind of
 * call, and gives those values their text.
 */
#include "core/event_mgr.h"

#include <iterator>

namespace dribo {

namespace {
// In the order of the values, from 0.
constexpr const char* kEventNames[] = {"TimePause",   "TimeResume", "DlgShow",        "DlgDismiss",
                                       "TrailEnable", "DotReset",   "DotMountPrepare"};
}  // namespace

std::string EventMgr::Name(EventType type) {
  const auto value = static_cast<std::int32_t>(type);
  // A cast can put any 32-bit number into an EventType, so both ends are checked before indexing:
  // 4 gives "TrailEnable", 7 gives "7".
  if (value >= 0 && value < static_cast<std::int32_t>(std::size(kEventNames))) {
    return kEventNames[value];
  }
  return std::to_string(value);
}

void EventMgr::Broadcast(EventType et) {
  // The qualifier selects the base template with no arguments; unqualified, the call would pick
  // this very overload and recurse without end.
  EventMgrBase::Broadcast(et);
}

void EventMgr::BroadDotReset() {
  Broadcast(EventType::DotReset);
}

void EventMgr::BroadTrail(bool value) {
  EventMgrBase::Broadcast(EventType::TrailEnable, value);
}

void EventMgr::ARTrailEnable(const Callback<bool>& callback, bool isAdd) {
  if (isAdd) {
    AddListener(EventType::TrailEnable, callback);
  } else {
    RemoveListener(EventType::TrailEnable, callback);
  }
}

void EventMgr::ARNormal(EventType et, const Callback<>& callback, bool isAdd) {
  if (isAdd) {
    AddListener(et, callback);
  } else {
    RemoveListener(et, callback);
  }
}

}  // namespace dribo
