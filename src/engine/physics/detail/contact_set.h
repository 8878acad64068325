// Private to the physics module: the set of touching contacts of the world, a flat list that takes
// a contact in or out in constant time, so that stays are gathered without walking every contact
// Box2D keeps (most of which only have overlapping bounds). Each contact is listed with the
// records of its two fixtures and a mark of whether either may receive its events, so that pairs
// nobody listens to are passed over without reading anything else. No allocation once it has
// grown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Contact;

namespace engine::physics_detail {

struct ColliderRecord;

/// A touching contact and the records of its fixtures A and B.
struct Touch {
  b2Contact* contact = nullptr;
  ColliderRecord* a = nullptr;
  ColliderRecord* b = nullptr;
};

class ContactSet {
 public:
  /// Adds the contact, with the records of its fixtures A and B, unless it is in already.
  void Insert(b2Contact* contact, ColliderRecord* a, ColliderRecord* b, bool listened);
  /// Removes the contact if it is in.
  void Erase(b2Contact* contact);
  bool Contains(const b2Contact* contact) const;
  /// The contact's place in Items(), or -1 when it is not in.
  int IndexOf(const b2Contact* contact) const;
  /// The contacts, in no particular order.
  const std::vector<Touch>& Items() const { return items_; }
  /// Beside each of Items(), whether a receiver may hear of it (1) or not (0): a byte each, so
  /// that walking the marks reads a few cache lines and only marked contacts are read.
  const std::vector<std::uint8_t>& Listened() const { return listened_; }
  /// Sets the mark beside Items()[index].
  void SetListened(int index, bool listened) {
    listened_[static_cast<std::size_t>(index)] = listened ? 1 : 0;
  }

 private:
  struct Slot {
    const b2Contact* key = nullptr;
    int index = -1;  // in items_
  };

  std::size_t Home(const b2Contact* key) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(key) >> 4;
    return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull) & (table_.size() - 1);
  }
  /// The slot holding `key`, or the empty slot where it would go.
  std::size_t Find(const b2Contact* key) const;
  void Grow();

  std::vector<Touch> items_;
  std::vector<std::uint8_t> listened_;  // beside items_
  std::vector<Slot> table_;             // open addressing with linear probing; size a power of two
};

}  // namespace engine::physics_detail
