// The key a client makes for a new item it saves ("clientKey"): when the service stored the item but
// its answer was lost, saving again with the same key gives the stored item instead of a second one.
//
// The key belongs to the one record it was made for: a copy of the record starts without one (so
// that a copy saved as a new item is stored as a new item), and two records equal in content are
// equal whatever their keys.
#pragma once

#include <string>

class CreateKey {
 public:
  CreateKey() = default;
  CreateKey(const CreateKey&) {}
  CreateKey& operator=(const CreateKey&) { return *this; }

  // The key, made (32 random hexadecimal digits) on first use.
  const std::string& get();
  bool empty() const { return key_.empty(); }
  // Forgets the key: the next save of the record is a new item again.
  void clear() { key_.clear(); }

  friend bool operator==(const CreateKey&, const CreateKey&) { return true; }

 private:
  std::string key_;
};
