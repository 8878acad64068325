// Scene: owns every node (live roots and templates), the object registry behind weak handles, and
// the lists the frame loop walks (creation, start, per-frame, after-frame and physics steps).
// It instantiates templates, destroys at the end of the frame, finds nodes by name and delivers
// messages by node name and method name. Needs the engine for its log and time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object_registry.h"
#include "engine/core/ref.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& GetEngine() const { return engine_; }
  ObjectRegistry& Registry() { return registry_; }

  // --- building --------------------------------------------------------------------------------

  /// A new live node under `parent` (nullptr: a new root), with an identity transform.
  Node* CreateNode(std::string name, Node* parent = nullptr);

  /// A new template root: a node tree kept outside the live scene, copied with Instantiate.
  Node* CreateTemplate(std::string name);

  /// Deep copy of `original` (template or live) with its components; handles inside the copy that
  /// pointed into the original point into the copy. The copy keeps the original's local transform
  /// and goes under `parent` (nullptr: a live root). Live copies are created at once. Components
  /// that cannot be copied are left out with an error log line.
  /// A live copy of a template reuses the storage of a destroyed copy of it when one is idle: it
  /// starts exactly as a fresh copy (new ids, so old handles stay absent), without allocating.
  Node* Instantiate(const Node& original, Node* parent = nullptr);

  /// Makes idle copies of the template `original` until `count` of them wait for Instantiate (at
  /// most 64), so that the copies play needs at its busiest allocate nothing when they are made.
  /// Idle copies run no component step; they last as long as the scene, or until the template
  /// changes shape (then Instantiate frees them and copies afresh). A live node or another
  /// scene's logs a warning and makes nothing.
  void KeepIdleCopies(const Node& original, int count);
  /// Idle copies of `original` waiting to be reused by Instantiate.
  int IdleCopyCount(const Node& original) const;

  // --- destruction -----------------------------------------------------------------------------

  /// Destroys the node and its subtree at the end of the frame (OnDisable, OnDestroy, then freed).
  /// Until then it stays where it is; handles read absent once it is freed. A destroyed live copy
  /// of a template is kept idle for the next Instantiate of that template, which reuses it when it
  /// is still shaped like the template and frees it otherwise.
  void Destroy(Node& node);
  /// Destroys one component at the end of the frame.
  void Destroy(Component& component);

  // --- lookup and messages -------------------------------------------------------------------

  /// The first live node active in the hierarchy with this name, depth-first over the roots.
  Node* Find(std::string_view name) const;

  /// Calls `method` with `argument` on the components of the active node named `nodeName`.
  /// Logs an error and returns false when there is no such node or no component takes it.
  bool SendMessage(std::string_view nodeName, std::string_view method, std::string_view argument);

  int RootCount() const { return static_cast<int>(roots_.size()); }
  Node* Root(int index) const;
  /// Registered nodes and components, templates included.
  int ObjectCount() const { return registry_.LiveCount(); }
  /// Nodes of the live scene (not templates), kept as nodes are made and freed: no tree walk.
  int LiveNodeCount() const { return liveNodes_; }

  // --- frame phases (called by the engine's frame loop, in the order it documents) ------------

  /// Runs the deferred creation steps of everything built before play began. Later additions
  /// are created at once.
  void BeginPlay();
  bool IsPlaying() const { return playing_; }
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunFixedUpdates();
  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);
  /// Completes the destruction asked for during the frame.
  void FlushDestroyed();

  /// Runs one step of a component and logs a failure it throws as an exception entry.
  template <class F>
  void Guard(F&& step);

 private:
  friend class Node;
  friend class Component;

  enum StepList { kUpdateList = 0, kLateList = 1, kFixedList = 2 };

  std::vector<std::unique_ptr<Node>>& OwnerList(Node& node);
  void OnComponentAdded(Component& component);
  void SyncEnabled(Component& component);
  void Awaken(Component& component);
  void Unlist(Component& component);
  void DestroyNow(Node& node);
  void DestroyNow(Component& component);
  void CollectSubtree(Node& node, std::vector<Node*>& out);
  static void CopySettings(const Node& original, Node& copy);
  Node* CloneTree(const Node& original, bool live, std::vector<Component*>& made);
  void Adopt(Component& clone, const Component& original, Node& owner,
             std::vector<Component*>& made);
  bool Copyable(const Component& component, const Node& owner);
  static bool SameShape(const Node& copy, const Node& original);
  std::unique_ptr<Node> TakeIdleCopy(const Node& original);
  /// The idle copies of the template with id `source`, a list made for it when it has none.
  std::vector<std::unique_ptr<Node>>& IdleListOf(ObjectId source);
  void ResetCopy(const Node& original, Node& copy, std::vector<Component*>& made);
  void Release(std::unique_ptr<Node> node);
  void PutToSleep(Node& node);
  void RemapRefs(const Node& original, Node& copy, const detail::RefRecorder& recorder);
  template <class Step>
  void RunList(std::vector<Component*>& list, Step step);
  void CompactLists();
  void LogException(const char* what, const char* type);

  Engine& engine_;
  ObjectRegistry registry_;  // declared first: outlives every node
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<std::unique_ptr<Node>> templates_;

  std::vector<Component*> all_;  // live components in creation order (holes until compacted)
  std::vector<Component*> stepLists_[3];
  bool listsHaveHoles_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> startBatch_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  bool playing_ = false;
  int liveNodes_ = 0;  // kept by Node's constructor and destructor, and as copies sleep and wake

  // Idle copies of one template: destroyed, out of the registry, waiting to be reused.
  struct IdleCopies {
    ObjectId source;
    std::vector<std::unique_ptr<Node>> nodes;
  };
  static constexpr std::size_t kMaxIdleCopies = 64;  // per template; more are freed
  std::vector<IdleCopies> idle_;

  // Storage reused from call to call, so that copying and destroying allocate nothing once warm.
  // Taken by move while in use: a nested call gets an empty one of its own.
  std::vector<Component*> madeScratch_;
  std::vector<RefBase*> recordedScratch_;
  std::vector<std::pair<std::uint64_t, Object*>> remap_;
  std::vector<const Node*> walkOriginal_;
  std::vector<Node*> walkCopy_;
  std::vector<Node*> subtreeScratch_;
  std::vector<Ref<Node>> flushNodes_;
  std::vector<Ref<Component>> flushComponents_;
};

template <class F>
void Scene::Guard(F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    LogException(e.what(), typeid(e).name());
  } catch (...) {
    LogException("unknown failure", nullptr);
  }
}

}  // namespace engine
