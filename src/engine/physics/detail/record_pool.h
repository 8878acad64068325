// Private to the physics module: records of one kind kept for reuse when their collider or body
// goes, so that rows of blocks coming and going cost no allocation once warm. The list of spares
// has room for every record made, so giving one back never allocates.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::physics_detail {

template <class Record>
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  ~RecordPool() {
    for (Record* record : spare_) delete record;
  }

  /// A record given back before, or a new one; the caller owns it until it gives it back.
  Record* Take() {
    if (spare_.empty()) {
      if (++made_ > spare_.capacity()) spare_.reserve(2 * made_);
      return new Record;
    }
    Record* record = spare_.back();
    spare_.pop_back();
    return record;
  }
  /// Keeps `record` for a later Take, reset as new but for the storage of the lists named, which
  /// stay empty with their room: a record taken again fills them without allocating.
  template <class... Lists>
  void Give(Record* record, Lists Record::*... lists) {
    std::tuple<Lists...> kept{std::move(record->*lists)...};
    *record = Record{};
    std::apply([&](Lists&... list) { ((list.clear(), record->*lists = std::move(list)), ...); },
               kept);
    spare_.push_back(record);
  }
  /// How many records Take has made in all.
  std::size_t Made() const { return made_; }

 private:
  std::vector<Record*> spare_;
  std::size_t made_ = 0;
};

}  // namespace engine::physics_detail
