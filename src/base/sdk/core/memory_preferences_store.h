// Preferences kept in memory only: for tests and for tools that must not touch the user's file.
#pragma once

#include "base/sdk/core/preferences_store.h"

class MemoryPreferencesStore : public PreferencesStore {
 public:
  std::optional<PreferenceValue> value(const std::string& key) const override;
  void setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) override;
  void remove(const std::string& key) override;
  void clear() override;
  std::vector<std::string> keys() const override;

  // How many writes happened (a write that changes nothing is not counted).
  int writeCount() const { return writes_; }

 private:
  std::vector<std::pair<std::string, PreferenceValue>> entries_;
  int writes_ = 0;
};
