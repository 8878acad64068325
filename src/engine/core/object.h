// Object: the base of everything that lives in a scene (nodes and components). It carries a name,
// a generation-checked id for weak handles and an identity key that tags tweens.
// Needs the object registry of its scene, which assigns both when the object is registered.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class ObjectRegistry;

/// Slot index plus generation; a destroyed object's id never matches again. Zero generation is
/// null.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  virtual ~Object() = default;
  Object& operator=(const Object&) = delete;

  /// The object's name; copies keep it.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Identity key: distinct for every registered object and stable for its life (0 before).
  std::int32_t Key() const { return key_; }

  /// Weak-handle id; null until registered.
  ObjectId Id() const { return id_; }

  /// The registry that owns this object's id; nullptr until registered.
  const ObjectRegistry* Registry() const { return registry_; }

  /// True once Destroy was asked for; the object stays usable until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  explicit Object(std::string name = {}) : name_(std::move(name)) {}
  // A copy is a new object: it keeps the name and gets its own identity when registered.
  Object(const Object& other) : name_(other.name_) {}

 private:
  friend class ObjectRegistry;
  friend class Scene;

  std::string name_;
  ObjectId id_;
  std::int32_t key_ = 0;
  const ObjectRegistry* registry_ = nullptr;
  bool destroyRequested_ = false;
};

}  // namespace engine
