// MonoPools: a pool of inactive copies of template nodes, handed out and taken back by name. At
// start it fills itself with `originCount` copies of each template of `objList`, one template per
// frame so that a long list does not stall the first frame. Idle copies are inactive children of
// the pool's node; a handed-out copy belongs to the caller until it is given back. One per scene,
// reached through MonoPools::Instance(). Needs the scene's templates (set by the scene data).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace dribo {

class MonoPools final : public MonoSingleton<MonoPools, SingletonPolicy::kLastWins> {
 public:
  using Cache = std::map<std::string, std::vector<engine::Ref<engine::Node>>>;
  using Origins = std::map<std::string, engine::Ref<engine::Node>>;

  /// The templates to pool; their names are the pool keys and must be distinct. Scene data.
  std::vector<engine::Ref<engine::Node>> objList;
  /// Copies made of each template at start (none when 0 or less). Scene data.
  int originCount = 1;

  /// An active node for the template `name` at the scene root (world position kept): the copy idle
  /// longest, else a fresh copy; nullptr when the pool has not made a copy of `name` yet.
  engine::Node* Spawn(const std::string& name);

  /// Takes `obj` back as an inactive child of the pool's node (world position kept), or destroys
  /// it at the end of the frame when its name is not a pool key.
  void DeSpawn(engine::Node& obj);

  /// The idle copies per template name; a name appears when its first copy is made.
  const Cache& ObjCache() const { return objCache; }
  /// The template of each name, filled at start.
  const Origins& OriginCache() const { return originCache; }

  /// Enters the templates by name and starts the fill; two templates with one name fail here and
  /// nothing is filled.
  void Start() override;

 private:
  engine::Routine Fill();
  /// Makes one copy of `origin` under `parent` (nullptr: the scene root) at the template's world
  /// position, named exactly `name`.
  engine::Node* Copy(const engine::Node& origin, const std::string& name, engine::Node* parent);

  Cache objCache;
  Origins originCache;
};

}  // namespace dribo
