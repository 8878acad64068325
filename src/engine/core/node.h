// Node: an element of the scene tree. It has a transform (local position with z, rotation about z
// in degrees, local scale), a parent and ordered children, an own active flag and components.
// A node belongs to one scene, either to the live scene or to a template kept outside it.
// Nodes are made and destroyed through their Scene; the parent (or the scene, for roots) owns them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

class Node final : public Object {
 public:
  Node(const Node&) = delete;
  ~Node() override;

  Scene& GetScene() const { return *scene_; }

  /// True for nodes of the live scene, false inside templates.
  bool IsLive() const { return live_; }

  // --- hierarchy -------------------------------------------------------------------------------

  /// The parent, or nullptr for a root.
  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Child at `index` in sibling order (0 is drawn first); nullptr when out of range.
  Node* Child(int index) const;

  /// Makes this node the last child of `parent` (nullptr: a root of its scene). With
  /// `worldPositionStays` the world position, rotation and scale are kept, else the local ones.
  /// A node cannot move under itself, its descendants or between live scene and templates.
  void SetParent(Node* parent, bool worldPositionStays = true);

  /// Place among its siblings (roots: among the roots).
  int SiblingIndex() const;
  /// Moves the node to `index` among its siblings; clamped to the valid range.
  void SetSiblingIndex(int index);

  /// Makes a new child node at the end of the children, with an identity transform.
  Node* CreateChild(std::string name);

  /// The first direct child with this name; a path "a/b" descends. nullptr when none.
  Node* FindChild(std::string_view path) const;

  /// True when `ancestor` is this node or one of its parents.
  bool IsDescendantOf(const Node* ancestor) const;

  // --- activity --------------------------------------------------------------------------------

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every parent active (templates are never active in the hierarchy).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Sets the own flag; components gain OnEnable / OnDisable where the hierarchy state changes.
  void SetActive(bool active);

  /// Physics and drawing layer, 0 to 31 (0 is the default layer); copies keep it.
  int Layer() const { return layer_; }
  /// Refuses a layer outside 0 to 31 with a warning and keeps the old one.
  void SetLayer(int layer);

  // --- transform (world units, degrees) --------------------------------------------------------

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  float Rotation() const;
  void SetRotation(float degrees);
  /// Sets the world x and y (world units) and the world rotation (degrees) at once, keeping the
  /// world z: what SetPosition and SetRotation do, for a physics body writing back its place.
  void SetPlanarPose(Vec2 position, float degrees);
  /// World scale as the product of the local scales up the tree.
  Vec3 LossyScale() const;

  /// A point in this node's local space to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  /// Bumped whenever the world transform may have changed; systems that mirror it compare it.
  std::uint32_t TransformVersion() const { return transformVersion_; }

  // --- components ------------------------------------------------------------------------------

  /// Adds a component made from `args`. On a live node it is created at once (Awake, and OnEnable
  /// when active); on a template node it waits for a copy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  /// The first component of type T (or derived), or nullptr.
  template <class T>
  T* GetComponent() const;

  /// Every component of type T on this node and its descendants, in depth-first order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// The first of those, or nullptr; gathers no list.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* ComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

 private:
  friend class Scene;

  Node(Scene& scene, std::string name, bool live);

  void AddComponentImpl(std::unique_ptr<Component> component, std::uint8_t steps,
                        detail::Cloner cloner);
  void MarkTransformDirty();
  void UpdateWorldCache() const;
  void RefreshActiveInHierarchy();

  // From the parent to the activity flags: what a physics step reads and writes of every body's
  // node each step, kept together so that it spans few cache lines.
  Scene* scene_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  std::uint32_t transformVersion_ = 0;
  Vec3 localPosition_;
  float localRotation_ = 0.0f;
  // The world transform below is recomputed lazily when the local transform of this node or a
  // parent changes.
  mutable bool worldDirty_ = true;
  bool live_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;

  // On the root of a copy of a template: the template, whose idle copies the scene keeps.
  ObjectId source_;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  mutable Vec3 worldPosition_;
  mutable float worldRotation_ = 0.0f;
  mutable Vec3 worldScale_{1.0f, 1.0f, 1.0f};
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  detail::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) cloner = &detail::CloneAs<T>;
  AddComponentImpl(std::move(component), detail::StepsOf<T>(), cloner);
  return raw;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  }
  for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace engine
