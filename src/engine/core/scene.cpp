#include "engine/core/scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/scope_exit.h"

namespace engine {

namespace detail {
RefRecorder*& ActiveRefRecorder() {
  thread_local RefRecorder* recorder = nullptr;
  return recorder;
}
}  // namespace detail

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
  // Teardown frees everything without calling steps: the run is over.
  roots_.clear();
  templates_.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  if (parent != nullptr) return parent->CreateChild(std::move(name));
  auto node = std::unique_ptr<Node>(new Node(*this, std::move(name), true));
  Node* raw = node.get();
  registry_.Register(*raw);
  roots_.push_back(std::move(node));
  raw->RefreshActiveInHierarchy();
  return raw;
}

Node* Scene::CreateTemplate(std::string name) {
  auto node = std::unique_ptr<Node>(new Node(*this, std::move(name), false));
  Node* raw = node.get();
  registry_.Register(*raw);
  templates_.push_back(std::move(node));
  return raw;
}

Node* Scene::Root(int index) const {
  if (index < 0 || index >= RootCount()) return nullptr;
  return roots_[static_cast<size_t>(index)].get();
}

std::vector<std::unique_ptr<Node>>& Scene::OwnerList(Node& node) {
  if (node.parent_ != nullptr) return node.parent_->children_;
  return node.live_ ? roots_ : templates_;
}

// --- copying ---------------------------------------------------------------------------------

Node* Scene::CloneTree(const Node& original, bool live, std::vector<Component*>& made) {
  auto copy = std::unique_ptr<Node>(new Node(*this, original.Name(), live));
  Node* raw = copy.get();
  registry_.Register(*raw);
  raw->activeSelf_ = original.activeSelf_;
  raw->layer_ = original.layer_;
  raw->localPosition_ = original.localPosition_;
  raw->localRotation_ = original.localRotation_;
  raw->localScale_ = original.localScale_;
  for (const auto& c : original.components_) {
    if (c->cloner_ == nullptr) {
      engine_.GetLog().Error("Instantiate: a component of '{}' cannot be copied and is left out",
                             original.Name());
      continue;
    }
    std::unique_ptr<Component> clone(c->cloner_(*c));
    clone->node_ = raw;
    clone->steps_ = c->steps_;
    clone->cloner_ = c->cloner_;
    registry_.Register(*clone);
    made.push_back(clone.get());
    raw->components_.push_back(std::move(clone));
  }
  for (const auto& child : original.children_) {
    Node* childCopy = CloneTree(*child, live, made);
    childCopy->parent_ = raw;
    raw->children_.emplace_back(childCopy);
  }
  return copy.release();
}

// Points handles that referred into the original at the matching objects of the copy. Components
// left out have no match: handles to them read absent rather than reach into the original.
void Scene::RemapRefs(const Node& original, Node& copy, const detail::RefRecorder& recorder) {
  std::unordered_map<std::uint64_t, Object*> map;
  auto keyOf = [](ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; };
  std::vector<const Node*> stackOriginal{&original};
  std::vector<Node*> stackCopy{&copy};
  while (!stackOriginal.empty()) {
    const Node* o = stackOriginal.back();
    Node* n = stackCopy.back();
    stackOriginal.pop_back();
    stackCopy.pop_back();
    map[keyOf(o->Id())] = n;
    size_t ci = 0;
    for (const auto& c : o->components_) {
      map[keyOf(c->Id())] = c->cloner_ != nullptr ? n->components_[ci++].get() : nullptr;
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
      stackOriginal.push_back(o->children_[i].get());
      stackCopy.push_back(n->children_[i].get());
    }
  }
  for (RefBase* ref : recorder.copied) {
    if (ref->registry_ != &registry_) continue;
    auto it = map.find(keyOf(ref->id_));
    if (it == map.end()) continue;
    if (it->second != nullptr) {
      ref->id_ = it->second->Id();
    } else {
      ref->registry_ = nullptr;
      ref->id_ = {};
    }
  }
}

Node* Scene::Instantiate(const Node& original, Node* parent) {
  const bool live = parent ? parent->live_ : true;
  std::vector<Component*> made;
  detail::RefRecorder recorder;
  std::unique_ptr<Node> copy;
  {
    // Handles copied along with the tree are recorded, to be pointed at the copy below.
    detail::RefRecorder*& active = detail::ActiveRefRecorder();
    detail::RefRecorder* previous = std::exchange(active, &recorder);
    ScopeExit restore([&] { active = previous; });
    copy.reset(CloneTree(original, live, made));
  }
  RemapRefs(original, *copy, recorder);

  Node* raw = copy.get();
  raw->parent_ = parent;
  OwnerList(*raw).push_back(std::move(copy));
  if (live) {
    // Activity first, so that the copy's creation steps see it as part of the active scene (each
    // component then gets Awake and OnEnable together, as when added to a live node).
    raw->RefreshActiveInHierarchy();
    for (Component* c : made) OnComponentAdded(*c);
  }
  return raw;
}

// --- component bookkeeping -------------------------------------------------------------------

void Scene::OnComponentAdded(Component& c) {
  all_.push_back(&c);
  for (int list = 0; list < 3; ++list) {
    if (c.steps_ & (1 << list)) {
      c.stepIndex_[list] = static_cast<int>(stepLists_[list].size());
      stepLists_[list].push_back(&c);
    }
  }
  if (playing_) Awaken(c);
}

void Scene::Awaken(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  Guard([&] { c.Awake(); });
  SyncEnabled(c);
}

void Scene::SyncEnabled(Component& c) {
  const bool want = c.awoken_ && c.enabled_ && c.node_->activeInHierarchy_ &&
                    !c.IsDestroyRequested() && c.Registry() != nullptr;
  if (want == c.enabledCalled_) return;
  c.enabledCalled_ = want;
  if (want) {
    Guard([&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  } else {
    engine_.Routines().StopAll(c);
    Guard([&] { c.OnDisable(); });
  }
}

void Scene::Unlist(Component& c) {
  for (Component*& entry : all_) {
    if (entry == &c) {
      entry = nullptr;
      break;
    }
  }
  for (int list = 0; list < 3; ++list) {
    if (c.stepIndex_[list] >= 0) {
      stepLists_[list][static_cast<size_t>(c.stepIndex_[list])] = nullptr;
      c.stepIndex_[list] = -1;
    }
  }
  listsHaveHoles_ = true;
}

void Scene::CompactLists() {
  if (!listsHaveHoles_) return;
  std::erase(all_, nullptr);
  for (int list = 0; list < 3; ++list) {
    auto& v = stepLists_[list];
    std::erase(v, nullptr);
    for (size_t i = 0; i < v.size(); ++i) v[i]->stepIndex_[list] = static_cast<int>(i);
  }
  listsHaveHoles_ = false;
}

// --- frame phases ----------------------------------------------------------------------------

void Scene::BeginPlay() {
  if (playing_) return;
  playing_ = true;
  // Index loop: creation steps may add components, which are then created at once.
  for (size_t i = 0; i < all_.size(); ++i) {
    if (Component* c = all_[i]) Awaken(*c);
  }
}

void Scene::RunStarts() {
  // Starts may enable further components; keep going until none is waiting.
  while (!startQueue_.empty()) {
    startBatch_.clear();
    std::swap(startBatch_, startQueue_);
    for (const Ref<Component>& ref : startBatch_) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->enabledCalled_)
        continue;  // disabled meanwhile: queued again on enable
      c->started_ = true;
      Guard([&] { c->Start(); });
    }
  }
}

template <class Step>
void Scene::RunList(std::vector<Component*>& list, Step step) {
  // Components added during the walk wait for the next frame (and their Start).
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c != nullptr && c->enabledCalled_ && c->started_) Guard([&] { step(*c); });
  }
}

void Scene::RunUpdates() {
  RunList(stepLists_[kUpdateList], [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
  RunList(stepLists_[kLateList], [](Component& c) { c.LateUpdate(); });
}

void Scene::RunFixedUpdates() {
  RunList(stepLists_[kFixedList], [](Component& c) { c.FixedUpdate(); });
}

void Scene::BroadcastFocus(bool focused) {
  const size_t count = all_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = all_[i];
    if (c != nullptr && c->enabledCalled_) Guard([&] { c->OnApplicationFocus(focused); });
  }
}

void Scene::BroadcastPause(bool paused) {
  const size_t count = all_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = all_[i];
    if (c != nullptr && c->enabledCalled_) Guard([&] { c->OnApplicationPause(paused); });
  }
}

// --- destruction -----------------------------------------------------------------------------

void Scene::Destroy(Node& node) {
  if (node.destroyRequested_) return;
  node.destroyRequested_ = true;
  destroyNodes_.emplace_back(&node);
}

void Scene::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponents_.emplace_back(&component);
}

void Scene::CollectSubtree(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (auto& child : node.children_) CollectSubtree(*child, out);
}

void Scene::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  if (c.node_->live_) {
    c.destroyRequested_ = true;
    SyncEnabled(c);  // OnDisable when it was enabled
    engine_.Routines().StopAll(c);
    if (c.awoken_) Guard([&] { c.OnDestroy(); });
    Unlist(c);
  }
}

void Scene::DestroyNow(Node& node) {
  // The steps may add nodes or components under the dying tree; they go with it, so walk the tree
  // again until every component in it has had its destruction steps (and left the frame lists).
  std::vector<Node*> subtree;
  for (bool more = true; more;) {
    more = false;
    subtree.clear();
    CollectSubtree(node, subtree);
    for (Node* n : subtree) n->destroyRequested_ = true;
    for (Node* n : subtree) {
      for (size_t i = 0; i < n->components_.size(); ++i) {
        Component& c = *n->components_[i];
        if (c.destroyed_) continue;
        DestroyNow(c);
        more = true;
      }
    }
  }
  // Steps above may have moved the node; free it from wherever it is now.
  auto& owner = OwnerList(node);
  auto it =
      std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &node; });
  ENGINE_ASSERT(it != owner.end());
  owner.erase(it);  // ~Node unregisters the subtree
}

void Scene::FlushDestroyed() {
  // OnDestroy may ask for more destruction; it completes in this same flush.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      DestroyNow(*c);
      auto& list = c->node_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      registry_.Unregister(*c);
      list.erase(it);
    }
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (const Ref<Node>& ref : nodes) {
      if (Node* node = ref.Get()) DestroyNow(*node);
    }
  }
  CompactLists();
}

// --- lookup and messages ---------------------------------------------------------------------

namespace {
Node* FindActive(Node& node, std::string_view name) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.Name() == name) return &node;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (Node* found = FindActive(*node.Child(i), name)) return found;
  }
  return nullptr;
}
}  // namespace

Node* Scene::Find(std::string_view name) const {
  for (const auto& root : roots_) {
    if (Node* found = FindActive(*root, name)) return found;
  }
  return nullptr;
}

bool Scene::SendMessage(std::string_view nodeName, std::string_view method,
                        std::string_view argument) {
  Node* node = Find(nodeName);
  if (node == nullptr) {
    engine_.GetLog().Error("SendMessage {}: no active node named '{}'", method, nodeName);
    return false;
  }
  bool taken = false;
  for (size_t i = 0; i < node->components_.size(); ++i) {
    Component& c = *node->components_[i];
    Guard([&] { taken = c.OnMessage(method, argument) || taken; });
  }
  if (!taken) engine_.GetLog().Error("SendMessage {} has no receiver!", method);
  return taken;
}

void Scene::LogException(const char* what, const char* type) {
  std::string typeName = "exception";
  if (type != nullptr) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type, nullptr, nullptr, &status);
    typeName = status == 0 && demangled ? demangled : type;
    std::free(demangled);
  }
  engine_.GetLog().Exception("{}: {}", typeName, what);
}

}  // namespace engine
