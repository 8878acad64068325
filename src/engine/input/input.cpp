#include "engine/input/input.h"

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

void Input::PushPointer(PointerEvent event) { pending_.push_back(event); }

void Input::Poll() {
  if (source_ != nullptr) source_->Pump(*this);
  events_.swap(pending_);
  pending_.clear();
  backKey_ = pendingBackKey_;
  pendingBackKey_ = false;
  if (hasPendingHover_) position_ = pendingHover_;
  hasPendingHover_ = false;
  for (const PointerEvent& e : events_) {
    position_ = e.position;
    held_ = e.phase != PointerPhase::kRelease;
  }
}

}  // namespace engine
