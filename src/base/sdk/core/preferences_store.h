// The per-user preferences: typed values under text keys.
//
// A value keeps its type (bool, integer, real, text, list of texts): reading a key with another
// type's getter gives none, so every caller falls back to its own default. The program uses the
// JSON file store of the platform layer; tests use MemoryPreferencesStore.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using PreferenceValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

// What opening a store found wrong with its file: it could not be read whole. What could be read is
// in use, and the damaged file was kept as a copy beside it (`copy` empty when that failed: the
// store then never writes over the damaged file).
struct PreferencesDamage {
  std::string file;
  std::string reason;
  std::string copy;
  std::size_t recovered = 0;  // settings read from the damaged file
};

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::optional<PreferenceValue> value(const std::string& key) const = 0;
  // Writes several keys at once (one write of the backing file), in the given order.
  virtual void setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual void clear() = 0;
  // Every stored key, in stored order.
  virtual std::vector<std::string> keys() const = 0;

  // The damage found when the store was opened, handed out once: the start-up logs it and tells
  // the user. None for a sound file, and afterwards.
  virtual std::optional<PreferencesDamage> takeDamage() { return std::nullopt; }

  // A store that writes its file in the background: waits until every change made so far is on
  // the disk (or its write failed), at most `limit`; a write a full disk refused is tried once
  // more first. The end of the program calls it. True when nothing is left to write.
  virtual bool flush(std::chrono::milliseconds limit) {
    (void)limit;
    return true;
  }

  bool contains(const std::string& key) const { return value(key).has_value(); }
  std::optional<bool> getBool(const std::string& key) const { return get<bool>(key); }
  std::optional<std::int64_t> getInt(const std::string& key) const { return get<std::int64_t>(key); }
  std::optional<double> getDouble(const std::string& key) const { return get<double>(key); }
  std::optional<std::string> getString(const std::string& key) const { return get<std::string>(key); }
  std::optional<std::vector<std::string>> getStringList(const std::string& key) const {
    return get<std::vector<std::string>>(key);
  }

  void setBool(const std::string& key, bool v) { setValues({{key, v}}); }
  void setInt(const std::string& key, std::int64_t v) { setValues({{key, v}}); }
  void setDouble(const std::string& key, double v) { setValues({{key, v}}); }
  void setString(const std::string& key, std::string v) { setValues({{key, std::move(v)}}); }
  void setStringList(const std::string& key, std::vector<std::string> v) { setValues({{key, std::move(v)}}); }

 private:
  template <typename T>
  std::optional<T> get(const std::string& key) const {
    auto v = value(key);
    if (!v) return std::nullopt;
    if (auto* typed = std::get_if<T>(&*v)) return std::move(*typed);
    return std::nullopt;
  }
};
