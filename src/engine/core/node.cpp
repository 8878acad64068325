/*
 * Keeps the scene tree's links, transforms and activity consistent. Local transform values are the
 * stored truth: setters write them and mark the subtree dirty, and world getters recompute their
 * cache on demand, parents first. World setters convert through the parent into local values.
 * Activity works the other way, pushed down the tree at once when a flag or parent changes. The
 * Scene supplies the list that owns a node, the registry and the component hooks.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// A parent scaled to zero on an axis has no inverse there; the result is 0 instead of infinity or
// NaN, which would spread to the whole subtree.
float SafeDivide(float value, float by) {
  return by != 0.0f ? value / by : 0.0f;
}
}  // namespace

Node::Node(Scene& scene, std::string name, bool live)
    : Object(std::move(name)), scene_(&scene), live_(live) {
  if (live_) ++scene_->liveNodes_;
}

Node::~Node() {
  // Children and components go first, each leaving the registry; then this node.
  children_.clear();
  for (auto& c : components_) scene_->registry_.Unregister(*c);
  components_.clear();
  scene_->registry_.Unregister(*this);
  if (live_) --scene_->liveNodes_;
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) {
    // Re-parenting under the same parent still moves the node to the end, as attaching does.
    SetSiblingIndex(parent ? parent->ChildCount() - 1
                           : static_cast<int>(scene_->OwnerList(*this).size()) - 1);
    return;
  }
  // A bad parent is the caller's mistake, not a broken invariant: refuse it softly.
  if (parent != nullptr &&
      (parent->scene_ != scene_ || parent->IsDescendantOf(this) || parent->live_ != live_)) {
    scene_->GetEngine().GetLog().Error("SetParent: '{}' cannot move under '{}'", Name(),
                                       parent->Name());
    return;
  }
  // The world values must be read before parent_ changes, since the cache is computed through the
  // current parent.
  const Vec3 worldPosition = Position();
  const float worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();

  auto& from = scene_->OwnerList(*this);
  auto it =
      std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  ENGINE_ASSERT(it != from.end());
  // Holds ownership between the two lists, so that erasing the emptied slot does not destroy the
  // node. OwnerList is asked again once parent_ is set, to get the new list.
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);

  parent_ = parent;
  scene_->OwnerList(*this).push_back(std::move(self));

  if (worldPositionStays) {
    // The local scale is the kept world scale divided by the new parent's: world 2 under a parent
    // of 4 gives 0.5. Where the parent's scale is 0 the world scale cannot be kept, and the local
    // one becomes 0.
    const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
    MarkTransformDirty();
    SetRotation(worldRotation);
    SetPosition(worldPosition);
  } else {
    MarkTransformDirty();
  }
  RefreshActiveInHierarchy();
}

int Node::SiblingIndex() const {
  const auto& list = scene_->OwnerList(const_cast<Node&>(*this));
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// Rotates only the range between the two places, so the other siblings keep their relative order.
// In a b c d e, moving index 1 to 3 gives a c d b e; moving index 3 to 1 gives a d b c e.
void Node::SetSiblingIndex(int index) {
  auto& list = scene_->OwnerList(*this);
  const int count = static_cast<int>(list.size());
  index = std::clamp(index, 0, std::max(0, count - 1));
  const int current = SiblingIndex();
  if (current < 0 || current == index) return;
  auto begin = list.begin();
  if (current < index) {
    std::rotate(begin + current, begin + current + 1, begin + index + 1);
  } else {
    std::rotate(begin + index, begin + current, begin + current + 1);
  }
}

// Uses new directly because the constructor is private to make_unique. The parent link must be set
// before the activity refresh, which reads the parent's state; under an inactive or template
// parent the child stays inactive.
Node* Node::CreateChild(std::string name) {
  auto child = std::unique_ptr<Node>(new Node(*scene_, std::move(name), live_));
  Node* raw = child.get();
  scene_->registry_.Register(*raw);
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->RefreshActiveInHierarchy();
  return raw;
}

// Splits at the first slash: "a/b" looks for "a" here, then "b" below it. When siblings share a
// name, a failed descent into one goes on to the next.
Node* Node::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->Name() == head) {
      if (slash == std::string_view::npos) return child.get();
      if (Node* found = child->FindChild(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    scene_->GetEngine().GetLog().Warning("SetLayer: layer {} of '{}' is outside 0 to 31; kept {}",
                                         layer, Name(), layer_);
    return;
  }
  layer_ = layer;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// Stops where the result is unchanged, because descendants depend on this node only through that
// flag. The flag is set before components are synced, and parents before children. Looping by
// index, with the size read again each time, stays valid if a hook appends a component or child.
void Node::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && live_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (size_t i = 0; i < components_.size(); ++i) scene_->SyncEnabled(*components_[i]);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

void Node::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkTransformDirty();
}

void Node::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkTransformDirty();
}

// Descends even into nodes that are already dirty, as each one's version must still change for
// systems comparing it. The cost therefore grows with the subtree on every local change.
void Node::MarkTransformDirty() {
  ++transformVersion_;
  worldDirty_ = true;
  for (auto& child : children_) child->MarkTransformDirty();
}

void Node::UpdateWorldCache() const {
  if (!worldDirty_) return;
  if (parent_ == nullptr) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // Needed before worldRotation_ and worldScale_ of the parent are read directly below.
    parent_->UpdateWorldCache();
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ + localRotation_;
    worldScale_ = engine::Scale(parent_->worldScale_, localScale_);
  }
  worldDirty_ = false;
}

Vec3 Node::Position() const {
  UpdateWorldCache();
  return worldPosition_;
}

void Node::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

float Node::Rotation() const {
  UpdateWorldCache();
  return worldRotation_;
}

// Angles are not wrapped: a world rotation of 10 under a parent at 350 is stored as -340.
void Node::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

// Writes position and rotation together and marks the subtree once, where separate setters would
// walk it twice.
void Node::SetPlanarPose(Vec2 position, float degrees) {
  if (parent_ == nullptr) {
    localPosition_.x = position.x;
    localPosition_.y = position.y;
    localRotation_ = degrees;
  } else {
    // The local x and y of the world point; the local z, and so the world z, stay.
    const Vec3 local = parent_->InverseTransformPoint({position.x, position.y, 0.0f});
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    localRotation_ = degrees - parent_->Rotation();
  }
  MarkTransformDirty();
}

Vec3 Node::LossyScale() const {
  UpdateWorldCache();
  return worldScale_;
}

// Scales, then turns, then moves. With this node at (10, 0), turned 90 degrees and scaled by 2,
// local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
Vec3 Node::TransformPoint(Vec3 local) const {
  UpdateWorldCache();
  const Vec2 scaled{local.x * worldScale_.x, local.y * worldScale_.y};
  const Vec2 turned = Rotate(scaled, worldRotation_);
  return {worldPosition_.x + turned.x, worldPosition_.y + turned.y,
          worldPosition_.z + local.z * worldScale_.z};
}

// Undoes TransformPoint in reverse order: world (10, 2) in that example gives offset (0, 2),
// turned back (2, 0), divided (1, 0).
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  UpdateWorldCache();
  const Vec2 offset{world.x - worldPosition_.x, world.y - worldPosition_.y};
  const Vec2 turned = Rotate(offset, -worldRotation_);
  return {SafeDivide(turned.x, worldScale_.x), SafeDivide(turned.y, worldScale_.y),
          SafeDivide(world.z - worldPosition_.z, worldScale_.z)};
}

// The component is linked, registered and in the list before the scene hears of it, so hooks run
// from there can already find it through its node. The reference stays valid after the move, which
// hands over only the pointer.
void Node::AddComponentImpl(std::unique_ptr<Component> component, std::uint8_t steps,
                            detail::Cloner cloner) {
  Component& c = *component;
  c.node_ = this;
  c.steps_ = steps;
  c.cloner_ = cloner;
  scene_->registry_.Register(c);
  components_.push_back(std::move(component));
  if (live_) scene_->OnComponentAdded(c);
}

}  // namespace engine
