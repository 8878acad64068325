#include "engine/ui/event_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

template <class I>
Node* NearestHandler(Node* node) {
  for (Node* n = node; n != nullptr; n = n->Parent()) {
    for (int i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->ComponentAt(i);
      if (dynamic_cast<I*>(c) != nullptr && c->IsActiveAndEnabled()) return n;
    }
  }
  return nullptr;
}

bool Holds(const std::vector<Ref<Node>>& chain, const Node* node) {
  return std::any_of(chain.begin(), chain.end(),
                     [node](const Ref<Node>& r) { return r.Get() == node; });
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), input_(engine.Get<Input>()) {
  input_.AddListener(this);
}

// The input extension was made before this one, so it is destroyed after it and still here.
EventSystem::~EventSystem() {
  input_.RemoveListener(this);
}

void EventSystem::AddRaycaster(PointerRaycaster* raycaster, int priority) {
  if (raycaster == nullptr) {
    engine_.GetLog().Warning("EventSystem: no raycaster to add");
    return;
  }
  RemoveRaycaster(raycaster);
  auto at = std::find_if(raycasters_.begin(), raycasters_.end(),
                         [priority](const Raycaster& r) { return r.priority < priority; });
  raycasters_.insert(at, {raycaster, priority});
}

void EventSystem::RemoveRaycaster(PointerRaycaster* raycaster) {
  std::erase_if(raycasters_, [raycaster](const Raycaster& r) { return r.raycaster == raycaster; });
}

Node* EventSystem::Raycast(Vec2 screenPosition) {
  Scene& scene = engine_.GetScene();
  if (Graphic* graphic = graphics_.Raycast(scene, screenPosition)) {
    return &graphic->GetNode();
  }
  for (std::size_t i = 0; i < raycasters_.size(); ++i) {
    Node* hit = nullptr;
    PointerRaycaster* raycaster = raycasters_[i].raycaster;
    scene.Guard([&] { hit = raycaster->Raycast(screenPosition); });
    if (hit != nullptr) return hit;
  }
  return nullptr;
}

void EventSystem::SetSelected(Node* node) {
  if (selecting_) {
    engine_.GetLog().Warning("EventSystem: selecting '{}' while a selection is being made; refused",
                             node != nullptr ? node->Name() : std::string("nothing"));
    return;
  }
  Node* old = selected_.Get();
  if (old == node) return;
  selecting_ = true;
  selected_ = node;
  Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Send<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerDown(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [pointerId](const Pointer& p) {
    return p.data.pointerId == pointerId && p.down;
  });
}

template <class I, class Call>
bool EventSystem::Send(Node* node, Call call) {
  if (node == nullptr) return false;
  Scene& scene = engine_.GetScene();
  // Components added by a handler wait for the next event; removal is deferred to the end of the
  // frame, so the indices stay valid.
  const int count = node->ComponentCount();
  bool sent = false;
  for (int i = 0; i < count && i < node->ComponentCount(); ++i) {
    Component* c = node->ComponentAt(i);
    auto* handler = dynamic_cast<I*>(c);
    if (handler == nullptr || !c->IsActiveAndEnabled()) continue;
    sent = true;
    scene.Guard([&] { call(*handler); });
  }
  return sent;
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
  for (Pointer& p : pointers_) {
    if (p.data.pointerId == pointerId) return p;
  }
  if (spare_.empty()) spare_.emplace_back();
  Pointer& made = pointers_.emplace_back(std::move(spare_.back()));
  spare_.pop_back();
  made.data = PointerEventData{};
  made.data.pointerId = pointerId;
  made.down = false;
  made.hoverTarget = {};
  made.hovered.clear();
  made.previous.clear();
  return made;
}

void EventSystem::RetireFinger(int pointerId) {
  for (auto it = pointers_.begin(); it != pointers_.end(); ++it) {
    if (it->data.pointerId != pointerId || it->down) continue;
    spare_.push_back(std::move(*it));
    pointers_.erase(it);
    return;
  }
}

void EventSystem::AfterPoll(Input& input) {
  const std::vector<PointerEvent>& events = input.PointerEvents();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PointerEvent event = events[i];
    if (event.pointerId == kMousePointerId) mouseSeen_ = true;
    Pointer& pointer = PointerFor(event.pointerId);
    switch (event.phase) {
      case PointerPhase::kPress:
        Press(pointer, event.position);
        break;
      case PointerPhase::kDrag:
        Move(pointer, event.position);
        break;
      case PointerPhase::kRelease:
        Release(pointer, event.position, true);
        break;
    }
    // A finger that is not down is over nothing and has nothing left to track; some platforms
    // give every touch a new id, so its entry goes.
    if (event.pointerId != kMousePointerId) RetireFinger(event.pointerId);
  }
  if (input.HoverMoved()) {
    mouseSeen_ = true;
    Pointer& mouse = PointerFor(kMousePointerId);
    if (!mouse.down) mouse.data.position = input.HoverPosition();
  }
  // The mouse is over whatever lies under it now, also when the UI moved under a still mouse.
  if (mouseSeen_) {
    Pointer& mouse = PointerFor(kMousePointerId);
    Node* hit = Raycast(mouse.data.position);
    if (!mouse.down) mouse.data.hit = hit;
    Hover(mouse, hit);
  }
}

void EventSystem::Press(Pointer& pointer, Vec2 position) {
  // A press while this pointer is down lost its release somewhere: end that gesture first,
  // without a click.
  if (pointer.down) Release(pointer, pointer.data.position, false);
  PointerEventData& data = pointer.data;
  data.delta = {};
  data.position = position;
  data.pressPosition = position;
  data.dragging = false;
  Node* hit = Raycast(position);
  data.hit = hit;
  Hover(pointer, hit);

  if (NearestHandler<ISelectHandler>(hit) != selected_.Get()) SetSelected(nullptr);
  Node* downTaker = NearestHandler<IPointerDownHandler>(hit);
  data.pointerPress = downTaker != nullptr ? downTaker : NearestHandler<IPointerClickHandler>(hit);
  data.pointerDrag = NearestHandler<IDragHandler>(hit);
  pointer.down = true;
  Send<IPointerDownHandler>(downTaker, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer, Vec2 position) {
  PointerEventData& data = pointer.data;
  data.delta = position - data.position;
  data.position = position;
  if (!pointer.down) return;  // a move without a press (a lost press): only the position counts
  Node* hit = Raycast(position);
  data.hit = hit;
  Hover(pointer, hit);
  const bool first = !data.dragging;
  data.dragging = true;
  Node* dragTaker = data.pointerDrag.Get();
  if (first) Send<IBeginDragHandler>(dragTaker, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  Send<IDragHandler>(dragTaker, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, Vec2 position, bool mayClick) {
  PointerEventData& data = pointer.data;
  data.delta = position - data.position;
  data.position = position;
  if (!pointer.down) return;  // a release without a press
  Node* hit = Raycast(position);
  data.hit = hit;
  Node* pressTaker = data.pointerPress.Get();
  Send<IPointerUpHandler>(pressTaker, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (mayClick && pressTaker != nullptr &&
      NearestHandler<IPointerClickHandler>(hit) == pressTaker) {
    Send<IPointerClickHandler>(pressTaker,
                               [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    Send<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  pointer.down = false;
  data.pointerPress = {};
  data.pointerDrag = {};
  data.dragging = false;
  // A lifted finger is over nothing; the mouse stays where it is.
  Hover(pointer, data.IsMouse() ? hit : nullptr);
}

void EventSystem::Hover(Pointer& pointer, Node* target) {
  const ObjectId targetId = target != nullptr ? target->Id() : ObjectId{};
  if (pointer.hoverTarget.Id() == targetId) return;
  // The old chain moves aside and the new one is built in its place: both lists keep their
  // storage, so hovering allocates nothing once they have grown.
  std::swap(pointer.hovered, pointer.previous);
  pointer.hovered.clear();
  for (Node* n = target; n != nullptr; n = n->Parent()) pointer.hovered.emplace_back(n);
  pointer.hoverTarget = target;
  const std::vector<Ref<Node>>& chain = pointer.hovered;
  const std::vector<Ref<Node>>& old = pointer.previous;
  const PointerEventData& data = pointer.data;
  for (const Ref<Node>& left : old) {
    Node* n = left.Get();
    if (n != nullptr && !Holds(chain, n)) {
      Send<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
  }
  for (const Ref<Node>& entered : chain) {
    Node* n = entered.Get();
    if (n != nullptr && !Holds(old, n)) {
      Send<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
}

}  // namespace engine
