#include "engine/core/scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstddef>
#include <new>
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

// Room for the nodes destroyed in one frame: a volley's end destroys dozens at once.
constexpr std::size_t kInitialDestroyRoom = 256;

Scene::Scene(Engine& engine) : engine_(engine) {
  destroyNodes_.reserve(kInitialDestroyRoom);
  flushNodes_.reserve(kInitialDestroyRoom);  // the two lists swap
}

Scene::~Scene() {
  // Teardown frees everything without calling steps: the run is over.
  roots_.clear();
  idle_.clear();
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

bool Scene::Copyable(const Component& c, const Node& owner) {
  if (c.cloner_ != nullptr) return true;
  engine_.GetLog().Error("Instantiate: a component of '{}' cannot be copied and is left out",
                         owner.Name());
  return false;
}

// What a copy of a node takes from it besides the name: activity, layer and local transform.
void Scene::CopySettings(const Node& original, Node& copy) {
  copy.activeSelf_ = original.activeSelf_;
  copy.layer_ = original.layer_;
  copy.localPosition_ = original.localPosition_;
  copy.localRotation_ = original.localRotation_;
  copy.localScale_ = original.localScale_;
  copy.worldDirty_ = true;
}

// Gives a fresh copy of `original` to `owner`: its steps, its way of copying, an id.
void Scene::Adopt(Component& clone, const Component& original, Node& owner,
                  std::vector<Component*>& made) {
  clone.node_ = &owner;
  clone.steps_ = original.steps_;
  clone.cloner_ = original.cloner_;
  registry_.Register(clone);
  made.push_back(&clone);
}

Node* Scene::CloneTree(const Node& original, bool live, std::vector<Component*>& made) {
  auto copy = std::unique_ptr<Node>(new Node(*this, original.Name(), live));
  Node* raw = copy.get();
  registry_.Register(*raw);
  CopySettings(original, *raw);
  for (const auto& c : original.components_) {
    if (!Copyable(*c, original)) continue;
    std::unique_ptr<Component> clone(c->cloner_(*c, nullptr));
    Adopt(*clone, *c, *raw, made);
    raw->components_.push_back(std::move(clone));
  }
  for (const auto& child : original.children_) {
    Node* childCopy = CloneTree(*child, live, made);
    childCopy->parent_ = raw;
    raw->children_.emplace_back(childCopy);
  }
  return copy.release();
}

// True when `copy` has the nodes and component types that copying `original` makes.
bool Scene::SameShape(const Node& copy, const Node& original) {
  if (copy.children_.size() != original.children_.size()) return false;
  std::size_t index = 0;
  for (const auto& c : original.components_) {
    if (c->cloner_ == nullptr) continue;
    if (index >= copy.components_.size()) return false;
    const Component& made = *copy.components_[index];
    const Component& wanted = *c;
    if (typeid(made) != typeid(wanted)) return false;
    ++index;
  }
  if (index != copy.components_.size()) return false;
  for (std::size_t i = 0; i < original.children_.size(); ++i) {
    if (!SameShape(*copy.children_[i], *original.children_[i])) return false;
  }
  return true;
}

std::unique_ptr<Node> Scene::TakeIdleCopy(const Node& original) {
  for (IdleCopies& idle : idle_) {
    if (idle.source != original.Id()) continue;
    // A copy changed in play, or kept before its template changed, no longer fits: it is freed.
    while (!idle.nodes.empty() && !SameShape(*idle.nodes.back(), original)) idle.nodes.pop_back();
    if (idle.nodes.empty()) return nullptr;
    std::unique_ptr<Node> copy = std::move(idle.nodes.back());
    idle.nodes.pop_back();
    return copy;
  }
  return nullptr;
}

// Makes a sleeping copy what CloneTree would make of `original`, in the same storage: every
// component is destroyed and copied again in place, so it starts exactly as a new one.
void Scene::ResetCopy(const Node& original, Node& copy, std::vector<Component*>& made) {
  copy.name_ = original.name_;  // reuses the name's storage
  copy.destroyRequested_ = false;
  copy.live_ = true;
  ++liveNodes_;
  CopySettings(original, copy);
  ++copy.transformVersion_;
  registry_.Register(copy);
  std::size_t index = 0;
  for (const auto& c : original.components_) {
    if (!Copyable(*c, original)) continue;
    std::unique_ptr<Component>& slot = copy.components_[index];
    Component* storage = slot.release();
    try {
      slot.reset(c->cloner_(*c, storage));
    } catch (...) {
      // The storage is gone with the failed copy; the rest of the tree is freed by the caller.
      copy.components_.erase(copy.components_.begin() + static_cast<std::ptrdiff_t>(index));
      throw;
    }
    Adopt(*slot, *c, copy, made);
    ++index;
  }
  for (std::size_t i = 0; i < original.children_.size(); ++i) {
    ResetCopy(*original.children_[i], *copy.children_[i], made);
  }
}

// Points handles that referred into the original at the matching objects of the copy. Components
// left out have no match: handles to them read absent rather than reach into the original.
void Scene::RemapRefs(const Node& original, Node& copy, const detail::RefRecorder& recorder) {
  auto keyOf = [](ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; };
  remap_.clear();
  walkOriginal_.assign(1, &original);
  walkCopy_.assign(1, &copy);
  while (!walkOriginal_.empty()) {
    const Node* o = walkOriginal_.back();
    Node* n = walkCopy_.back();
    walkOriginal_.pop_back();
    walkCopy_.pop_back();
    remap_.emplace_back(keyOf(o->Id()), n);
    size_t ci = 0;
    for (const auto& c : o->components_) {
      remap_.emplace_back(keyOf(c->Id()),
                          c->cloner_ != nullptr ? n->components_[ci++].get() : nullptr);
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
      walkOriginal_.push_back(o->children_[i].get());
      walkCopy_.push_back(n->children_[i].get());
    }
  }
  std::sort(remap_.begin(), remap_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (RefBase* ref : recorder.copied) {
    if (ref->registry_ != &registry_) continue;
    const std::uint64_t key = keyOf(ref->id_);
    auto it = std::lower_bound(remap_.begin(), remap_.end(), key,
                               [](const auto& entry, std::uint64_t k) { return entry.first < k; });
    if (it == remap_.end() || it->first != key) continue;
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
  // Only copies of a template into the live scene are kept for reuse when destroyed.
  const bool pooled = live && !original.live_;
  std::vector<Component*> made = std::move(madeScratch_);
  made.clear();
  detail::RefRecorder recorder;
  recorder.copied = std::move(recordedScratch_);
  recorder.copied.clear();
  ScopeExit keepScratch([&] {
    made.clear();
    madeScratch_ = std::move(made);
    recorder.copied.clear();
    recordedScratch_ = std::move(recorder.copied);
  });
  std::unique_ptr<Node> copy;
  {
    // Handles copied along with the tree are recorded, to be pointed at the copy below.
    detail::RefRecorder*& active = detail::ActiveRefRecorder();
    detail::RefRecorder* previous = std::exchange(active, &recorder);
    ScopeExit restore([&] { active = previous; });
    if (pooled) copy = TakeIdleCopy(original);
    if (copy != nullptr) {
      ResetCopy(original, *copy, made);
    } else {
      copy.reset(CloneTree(original, live, made));
    }
  }
  if (recorder.outOfMemory) throw std::bad_alloc();  // the copy's handles could not all be kept
  RemapRefs(original, *copy, recorder);
  if (pooled) copy->source_ = original.Id();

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

// Takes a destroyed tree out of the registry and the live count; its components stay as their
// destruction left them until the tree is reset for reuse.
void Scene::PutToSleep(Node& node) {
  for (auto& c : node.components_) registry_.Unregister(*c);
  registry_.Unregister(node);
  node.live_ = false;
  node.activeInHierarchy_ = false;
  --liveNodes_;
  for (auto& child : node.children_) PutToSleep(*child);
}

// Frees a destroyed tree, or keeps it idle when it is a copy of a template that still exists
// (TakeIdleCopy frees it then if it no longer matches the template's shape).
void Scene::Release(std::unique_ptr<Node> node) {
  const ObjectId source = node->source_;
  if (source.IsNull() || registry_.Find(source) == nullptr) return;
  std::vector<std::unique_ptr<Node>>& idle = IdleListOf(source);
  if (idle.size() >= kMaxIdleCopies) return;
  PutToSleep(*node);
  node->parent_ = nullptr;
  idle.push_back(std::move(node));
}

std::vector<std::unique_ptr<Node>>& Scene::IdleListOf(ObjectId source) {
  auto idle = std::find_if(idle_.begin(), idle_.end(),
                           [&](const IdleCopies& entry) { return entry.source == source; });
  if (idle == idle_.end()) {
    idle = idle_.insert(idle_.end(), IdleCopies{source, {}});
    idle->nodes.reserve(kMaxIdleCopies);  // room for every copy kept, so keeping never allocates
  }
  return idle->nodes;
}

void Scene::KeepIdleCopies(const Node& original, int count) {
  if (original.live_ || &original.GetScene() != this) {
    engine_.GetLog().Warning("KeepIdleCopies: '{}' is not a template of this scene",
                             original.Name());
    return;
  }
  const std::size_t wanted = std::min(static_cast<std::size_t>(std::max(count, 0)), kMaxIdleCopies);
  std::vector<std::unique_ptr<Node>>& idle = IdleListOf(original.Id());
  std::vector<Component*> made;
  while (idle.size() < wanted) {
    // Made as a live copy is, then put to sleep as a destroyed one: Instantiate resets it.
    made.clear();
    std::unique_ptr<Node> copy(CloneTree(original, true, made));
    copy->source_ = original.Id();
    PutToSleep(*copy);
    idle.push_back(std::move(copy));
  }
}

int Scene::IdleCopyCount(const Node& original) const {
  for (const IdleCopies& idle : idle_) {
    if (idle.source == original.Id()) return static_cast<int>(idle.nodes.size());
  }
  return 0;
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
  std::vector<Node*> subtree = std::move(subtreeScratch_);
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
  std::unique_ptr<Node> freed = std::move(*it);
  owner.erase(it);
  subtree.clear();
  subtreeScratch_ = std::move(subtree);
  Release(std::move(freed));  // ~Node unregisters a freed subtree
}

void Scene::FlushDestroyed() {
  // OnDestroy may ask for more destruction; it completes in this same flush.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    flushComponents_.clear();
    std::swap(flushComponents_, destroyComponents_);
    for (const Ref<Component>& ref : flushComponents_) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      DestroyNow(*c);
      auto& list = c->node_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      registry_.Unregister(*c);
      list.erase(it);
    }
    flushNodes_.clear();
    std::swap(flushNodes_, destroyNodes_);
    for (const Ref<Node>& ref : flushNodes_) {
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
