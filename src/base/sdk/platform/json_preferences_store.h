// The preferences as one JSON object in a file, replaced atomically after every change.
//
// Types survive a restart (an integer stays an integer, a real a real), which an INI file would
// lose. A write that changes nothing does not touch the file.
//
// The values in memory are the truth: a read sees a change at once. The file follows on a thread of
// its own (BackgroundFileWriter), so that a change never waits for the disk: the changes of
// kGatherMs after the first of a burst go to the disk in one durable write (a temporary file
// flushed and renamed over the old one), so a crash loses at most that window and the write under
// way. A write a full disk refused is tried again on the program's scheduler until one goes
// through. `flush` waits for the last write; the program's end calls it, and the store's end
// writes what is left.
//
// A damaged file (cut short, a stray byte, not an object) loses nothing more than its damage: the
// settings that can still be read are kept, the damaged file is copied beside it as
// "<name>.damaged-yyyyMMdd-HHmmss<ext>", and the file is written anew with what was read. When
// the copy cannot be made, the store never writes over the damaged file. `takeDamage` reports it.
//
// The copy is readable by its owner alone, and the values of the secret keys the store is given
// (older files kept a password and a token) are replaced in it by "(removed)", wherever the
// damage left them: those values are moved elsewhere from the readable part, and the rest is
// gone for good, so the copy never holds them. Copies left by earlier runs are made so too.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/core/preferences_store.h"

class BackgroundFileWriter;

class JsonPreferencesStore : public PreferencesStore {
 public:
  // How long the first change of a burst waits for the rest before the file is written.
  static constexpr int kGatherMs = 50;

  explicit JsonPreferencesStore(std::filesystem::path file, std::vector<std::string> secretKeys = {});
  ~JsonPreferencesStore() override;

  // The file of the program: "preferences.json" in the per-user configuration folder.
  static std::filesystem::path defaultFile();

  std::optional<PreferenceValue> value(const std::string& key) const override;
  void setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) override;
  void remove(const std::string& key) override;
  void clear() override;
  std::vector<std::string> keys() const override;
  std::optional<PreferencesDamage> takeDamage() override { return std::exchange(damage_, std::nullopt); }
  bool flush(std::chrono::milliseconds limit) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  // Reads the file into memory; a damaged one is copied and written anew with what was read.
  void read();
  void save();
  // Copies the damaged file beside it under a dated name; the copy's path, or none.
  std::optional<std::filesystem::path> keepDamagedCopy(const std::string& text) const;
  // Copies of earlier runs: owner-only, their secret values removed.
  void secureEarlierCopies() const;

  struct Data;
  std::filesystem::path file_;
  std::vector<std::string> secretKeys_;
  std::unique_ptr<Data> data_;
  std::optional<PreferencesDamage> damage_;
  // False when a damaged file could not be copied: it is then never written over.
  bool writable_ = true;
  bool unwritableLogged_ = false;
  // None when the file is never to be written (a damaged file that could not be copied).
  std::unique_ptr<BackgroundFileWriter> writer_;
};
