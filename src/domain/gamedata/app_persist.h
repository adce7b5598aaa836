// The settings registry: every setting of the interface, registered once with its key, type and
// default.
//
// Registration reads the stored value; reads are answered from memory; every write goes to
// memory and through to the preferences store at once, so closing the program needs no save
// step. The registry is filled again at every restart of the root view, and the first
// registration of a key wins, so a restart keeps the values of the running program.
// Interface thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/sdk/core/preferences_store.h"

// The value types of the registry, numbered as the registry stores them.
enum class PersistType : int { Bool = 0, Int = 1, String = 2, Double = 3, StringList = 4 };

class AppPersist {
 public:
  struct Define {
    PersistType type;
    PreferenceValue defaultValue;
    PreferenceValue value;  // the current value
  };

  // Registers the program's settings, in order.
  static void init();
  // Registers one key; a key registered before keeps its entry. The current value is the stored
  // one, or the default when the key is absent or holds a value of another type.
  static void initPersist(PersistType type, const std::string& key, PreferenceValue defaultValue);

  // The current value. For a key that was never registered, prints "err persist key: " + key and
  // gives none.
  static std::optional<PreferenceValue> read(const std::string& key);
  // Sets the current value and stores it. A key that was never registered is ignored, and so is a
  // value of another type than the key's (logged), so the store never holds a wrong type.
  static void write(const std::string& key, PreferenceValue value);

  // Typed reads: the current value, or the type's empty value (false, 0, "", no texts) when the
  // key is unregistered (after its line) or of another type.
  static bool readBool(const std::string& key);
  static std::int64_t readInt(const std::string& key);
  static std::string readString(const std::string& key);
  static std::vector<std::string> readStringList(const std::string& key);

  // The stored value of the type, or `defaultValue` when absent or of another type.
  static PreferenceValue _get(PersistType type, const std::string& key, const PreferenceValue& defaultValue);
  // Stores the value with the setter of the type.
  static void _set(PersistType type, const std::string& key, const PreferenceValue& value);

  // The registered keys in registration order.
  static const std::vector<std::string>& keys() { return order_; }
  static const Define* define(const std::string& key);
  // Forgets every registration, as a new process would start (tests).
  static void clearRegistry();

 private:
  static inline std::unordered_map<std::string, Define> _defines;
  static inline std::vector<std::string> order_;
};
