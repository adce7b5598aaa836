// Containers shared by the search records.
//
// Every map of the search keeps insertion order: the preparation walks the job's tables "in map
// order", found builds list decorations in the order they were counted, and the JSON texts list
// keys in that order. IdMap is an insertion-ordered hash map whose entries sit in one vector, so
// walking it is a walk over a flat array.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

// Game ids are a kind base in the high bits plus a running number (armour 41943040 + n,
// decorations 33554432 + n ...), so the low bits of ids of different kinds coincide. The
// identity hash of std::hash would pile them into the same buckets of the power-of-two table;
// this mixes every bit into the low ones (the 64-bit finaliser of MurmurHash3).
struct IdHash {
  std::size_t operator()(std::int64_t id) const noexcept {
    auto x = static_cast<std::uint64_t>(id);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
  }
};

template <class V>
using IdMap =
    tsl::ordered_map<std::int64_t, V, IdHash, std::equal_to<std::int64_t>,
                     std::allocator<std::pair<std::int64_t, V>>, std::vector<std::pair<std::int64_t, V>>>;

// A read-only value shared between owners without copying (the start-up caches a job carries,
// shared by the job and its preparation). Never null in a record: an empty value stands for
// "nothing".
template <class T>
using Shared = std::shared_ptr<const T>;

template <class T>
Shared<T> makeShared(T value = T{}) {
  return std::make_shared<const T>(std::move(value));
}

// A list that several records hold at once, as the saved search preset and the conditions made
// from it do: copying a SharedList shares the list; changes through one holder show in all.
// `clone` makes an independent list.
template <class T>
class SharedList {
 public:
  SharedList() : list_(std::make_shared<std::vector<T>>()) {}
  SharedList(std::initializer_list<T> values) : list_(std::make_shared<std::vector<T>>(values)) {}
  explicit SharedList(std::vector<T> values) : list_(std::make_shared<std::vector<T>>(std::move(values))) {}

  std::vector<T>& get() const { return *list_; }
  std::vector<T>* operator->() const { return list_.get(); }
  std::vector<T>& operator*() const { return *list_; }
  T& operator[](std::size_t i) const { return (*list_)[i]; }
  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }
  auto begin() const { return list_->begin(); }
  auto end() const { return list_->end(); }
  void push_back(T value) const { list_->push_back(std::move(value)); }
  // Entry i, or `fallback` when the list is shorter (lists decoded from a job may be).
  T at(std::size_t i, T fallback = T{}) const { return i < list_->size() ? (*list_)[i] : fallback; }
  bool contains(const T& value) const {
    for (const auto& v : *list_) {
      if (v == value) return true;
    }
    return false;
  }

  SharedList clone() const { return SharedList(*list_); }
  bool sharesWith(const SharedList& other) const { return list_ == other.list_; }

  friend bool operator==(const SharedList& a, const SharedList& b) { return *a.list_ == *b.list_; }

 private:
  std::shared_ptr<std::vector<T>> list_;
};
