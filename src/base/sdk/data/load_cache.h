// The load cache: the objects of the loaded data set by id, in file-list order.
//
// The order is the data set's own (not the order in which reads happened to finish), so a key
// that two localisation tables define resolves the same way on every run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <tsl/ordered_map.h>

#include "base/sdk/data/data_object.h"

class LoadCache {
 public:
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = tsl::ordered_map<std::string, DataObject, IdHash, std::equal_to<>>;

  void clear() { map_.clear(); }
  // Stores the object under the id; an id stored before keeps its place and gets the new object.
  void put(const std::string& id, DataObject object) { map_.insert_or_assign(id, std::move(object)); }
  // The object under the id, or null.
  const DataObject* find(std::string_view id) const {
    const auto it = map_.find(id);
    return it == map_.end() ? nullptr : &it->second;
  }
  // Removes every id for which `drop` holds, keeping the order of the rest.
  template <typename Pred>
  void eraseIf(Pred drop) {
    Map kept;
    kept.reserve(map_.size());
    for (auto it = map_.begin(); it != map_.end(); ++it) {
      if (!drop(std::string_view(it->first))) kept.insert({it->first, std::move(it.value())});
    }
    map_ = std::move(kept);
  }

  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }

 private:
  Map map_;
};
