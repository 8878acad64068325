/*
 * Collects pushed input in pending fields, which Poll turns into the state readers see for one
 * frame before it notifies the listeners.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
  pending_.reserve(16);
  events_.reserve(16);
  engine_.AttachInput(this);
}

Input::~Input() {
  if (engine_.Input() == this) engine_.AttachInput(nullptr);
}

void Input::PushPointer(PointerEvent event) {
  pending_.push_back(event);
}

void Input::AddListener(Listener* listener) {
  if (listener == nullptr ||
      std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
    return;
  }
  listeners_.push_back(listener);
}

void Input::RemoveListener(Listener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void Input::Poll() {
  if (source_ != nullptr) source_->Pump(*this);
  // Swapping after the pump puts the source's new events in this frame; both vectors keep their
  // storage for reuse.
  events_.swap(pending_);
  pending_.clear();
  backKey_ = pendingBackKey_;
  pendingBackKey_ = false;
  hoverMoved_ = hasPendingHover_;
  if (hasPendingHover_) {
    position_ = pendingHover_;
    hoverPosition_ = pendingHover_;
  }
  hasPendingHover_ = false;
  // Events are applied after the hover, so the last one decides the position; a press and release
  // in one frame leave held_ false.
  for (const PointerEvent& e : events_) {
    position_ = e.position;
    held_ = e.phase != PointerPhase::kRelease;
  }
  // By index: a listener may add or remove listeners.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->AfterPoll(*this);
}

}  // namespace engine
