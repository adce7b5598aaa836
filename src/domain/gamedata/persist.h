// The typed wrapper over the one opened preferences store.
//
// The settings registry (AppPersist) keeps its values here, and a few switches of the shell and
// the service client live here directly under keys of their own. Without an opened store every
// getter gives none and every setter does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/sdk/core/preferences_store.h"

class persist {
 public:
  // The opened store; the start-up sequence sets it before anything reads a setting.
  static inline std::shared_ptr<PreferencesStore> sp;

  // The stored value, or none when the key is absent or holds a value of another type.
  static std::optional<bool> getBool(const std::string& key);
  static std::optional<std::int64_t> getInt(const std::string& key);
  static std::optional<double> getDouble(const std::string& key);
  static std::optional<std::string> getString(const std::string& key);
  static std::optional<std::vector<std::string>> getStringList(const std::string& key);

  static void setBool(const std::string& key, bool value);
  static void setInt(const std::string& key, std::int64_t value);
  static void setDouble(const std::string& key, double value);
  static void setString(const std::string& key, const std::string& value);
  static void setStringList(const std::string& key, const std::vector<std::string>& value);

  static void remove(const std::string& key);
  // Removes every stored key, registered or not. The registry's values in memory stay until the
  // program starts again.
  static void clear();
};
