/*
 * Pairs a dense list of contacts with a hash table that maps each contact to its list index.
 * Insert appends to the list and Erase fills the gap with the last item, so indexes change on
 * removal. The table is kept at most half full, so a probe always meets an empty slot; Find needs
 * a table that is not empty, which its callers ensure.
 */
#include "engine/physics/detail/contact_set.h"

namespace engine::physics_detail {

std::size_t ContactSet::Find(const b2Contact* key) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = Home(key);
  while (table_[i].key != nullptr && table_[i].key != key) i = (i + 1) & mask;
  return i;
}

bool ContactSet::Contains(const b2Contact* contact) const {
  return !table_.empty() && table_[Find(contact)].key == contact;
}

int ContactSet::IndexOf(const b2Contact* contact) const {
  if (table_.empty()) return -1;
  const Slot& slot = table_[Find(contact)];
  return slot.key == contact ? slot.index : -1;
}

void ContactSet::Grow() {
  table_.assign(table_.empty() ? 64 : table_.size() * 2, Slot{});
  for (std::size_t i = 0; i < items_.size(); ++i)
    table_[Find(items_[i].contact)] = {items_[i].contact, static_cast<int>(i)};
}

void ContactSet::Insert(b2Contact* contact, ColliderRecord* a, ColliderRecord* b, bool listened) {
  // The first insert makes 64 slots; the 33rd contact gives 66 > 64 and doubles them to 128.
  if ((items_.size() + 1) * 2 > table_.size()) Grow();
  const std::size_t slot = Find(contact);
  if (table_[slot].key == contact) return;
  table_[slot] = {contact, static_cast<int>(items_.size())};
  items_.push_back({contact, a, b});
  listened_.push_back(listened ? 1 : 0);
}

void ContactSet::Erase(b2Contact* contact) {
  if (table_.empty()) return;
  std::size_t hole = Find(contact);
  if (table_[hole].key != contact) return;

  // The last item takes the place of the removed one in the list.
  const int index = table_[hole].index;
  const Touch last = items_.back();
  items_[static_cast<std::size_t>(index)] = last;
  items_.pop_back();
  listened_[static_cast<std::size_t>(index)] = listened_.back();
  listened_.pop_back();
  // Done before the hole is closed, while every probe run is still unbroken.
  if (last.contact != contact) table_[Find(last.contact)].index = index;

  // Close the hole: later entries of the probe run that may live there move back.
  const std::size_t mask = table_.size() - 1;
  for (std::size_t j = (hole + 1) & mask; table_[j].key != nullptr; j = (j + 1) & mask) {
    const std::size_t home = Home(table_[j].key);
    // With hole 5 and j 7, an entry with home 4 moves back, but one with home 6 stays, as a probe
    // from 6 would never reach 5. The second form covers a run that wraps past the table's end.
    const bool homeInGap = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (homeInGap) {
      table_[hole] = table_[j];
      hole = j;
    }
  }
  table_[hole] = Slot{};
}

}  // namespace engine::physics_detail
