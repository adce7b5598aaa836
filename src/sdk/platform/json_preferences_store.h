// The preferences as one JSON object in a file, replaced atomically on every change.
//
// Types survive a restart (an integer stays an integer, a real a real), which an INI file would
// lose. A damaged file gives empty preferences with one log line and is replaced at the first
// write. A write that changes nothing does not touch the file.
#pragma once

#include <filesystem>
#include <memory>

#include "sdk/core/preferences_store.h"

class JsonPreferencesStore : public PreferencesStore {
 public:
  explicit JsonPreferencesStore(std::filesystem::path file);
  ~JsonPreferencesStore() override;

  // The file of the program: "preferences.json" in the per-user configuration folder.
  static std::filesystem::path defaultFile();

  std::optional<PreferenceValue> value(const std::string& key) const override;
  void setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) override;
  void remove(const std::string& key) override;
  void clear() override;
  std::vector<std::string> keys() const override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void save();

  struct Data;
  std::filesystem::path file_;
  std::unique_ptr<Data> data_;
};
