/*
 * Lends out copies of template nodes from idle lists kept by name. Start enters the templates and
 * launches Fill, which makes the first copies over several frames; Spawn takes the front of a
 * name's list and DeSpawn appends to its end. The node's own name is the key on the way back, so a
 * lent copy must keep its name to return to its list.
 */
#include "core/mono_pools.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace dribo {

void MonoPools::Start() {
  // Checked in full before anything is entered: a duplicate leaves the pool empty.
  Origins origins;
  for (std::size_t i = 0; i < objList.size(); ++i) {
    engine::Node* origin = objList[i].Get();
    if (origin == nullptr) {
      GetEngine().GetLog().Error("MonoPools: objList has no template at index {}", i);
      continue;
    }
    if (!origins.emplace(origin->Name(), origin).second) {
      throw std::invalid_argument(
          fmt::format("MonoPools: two templates of objList are named \"{}\"", origin->Name()));
    }
  }
  originCache = std::move(origins);
  StartRoutine(Fill());
}

engine::Routine MonoPools::Fill() {
  // The list is read again after each wait, so a template that is gone by its turn is passed over.
  // An empty entry still costs a frame.
  for (std::size_t i = 0; i < objList.size(); ++i) {
    if (const engine::Node* origin = objList[i].Get()) {
      const std::string name = origin->Name();
      for (int n = 0; n < originCount; ++n) {
        engine::Node* copy = Copy(*origin, name, &GetNode());
        copy->SetActive(false);
        objCache[name].emplace_back(copy);
      }
    }
    co_await engine::WaitFrame{};
  }
}

engine::Node* MonoPools::Copy(const engine::Node& origin, const std::string& name,
                              engine::Node* parent) {
  engine::Node* copy = GetScene().Instantiate(origin, parent);
  copy->SetPosition(origin.Position());
  // DeSpawn finds the idle list by this name, so it has to equal the pool key exactly.
  copy->SetName(name);
  return copy;
}

engine::Node* MonoPools::Spawn(const std::string& name) {
  const auto found = objCache.find(name);
  // Fill creates the entry with the first copy, so a name with a valid template still gives
  // nullptr before its turn, or when originCount is 0.
  if (found == objCache.end()) return nullptr;

  std::vector<engine::Ref<engine::Node>>& idle = found->second;
  while (!idle.empty()) {
    engine::Node* node = idle.front().Get();
    // Off the list first, so that a component woken by the activation may spawn again.
    idle.erase(idle.begin());
    // A copy destroyed while idle (by anyone) is dropped rather than handed out.
    if (node == nullptr || node->IsDestroyRequested()) continue;
    node->SetActive(true);
    node->SetParent(nullptr, true);
    return node;
  }

  const auto origin = originCache.find(name);
  if (origin == originCache.end() || !origin->second) return nullptr;
  // The extra copy joins the idle list only when given back: with originCount 1, two Spawns
  // followed by two DeSpawns leave two idle copies.
  return Copy(*origin->second, name, nullptr);
}

void MonoPools::DeSpawn(engine::Node& obj) {
  const auto found = objCache.find(obj.Name());
  if (found == objCache.end()) {
    obj.GetScene().Destroy(obj);
    return;
  }
  std::vector<engine::Ref<engine::Node>>& idle = found->second;
  if (!obj.IsLive()) {
    GetEngine().GetLog().Warning("MonoPools: DeSpawn of template {} refused", obj.Name());
    return;
  }
  if (std::find(idle.begin(), idle.end(), &obj) != idle.end()) {
    // Taking it twice would hand the same node out twice.
    GetEngine().GetLog().Warning("MonoPools: {} was given back twice", obj.Name());
    return;
  }
  idle.emplace_back(&obj);
  obj.SetParent(&GetNode(), true);
  obj.SetActive(false);
}

}  // namespace dribo
