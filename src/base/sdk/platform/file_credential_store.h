// Secrets in a JSON file that only its owner may read or write (0600): where they go when the
// operating system offers no protected store (a server or CI machine without a keyring). A write
// that fails (a full disk) leaves the file as it was and reports false.
#pragma once

#include <filesystem>

#include "base/sdk/core/credential_store.h"

class FileCredentialStore : public CredentialStore {
 public:
  explicit FileCredentialStore(std::filesystem::path file);

  // "credentials.json" beside the preferences, in the per-user configuration folder.
  static std::filesystem::path defaultFile();

  void read(const std::string& key, ReadCallback done) override;
  void write(const std::string& key, const std::string& secret, DoneCallback done) override;
  void remove(const std::string& key, DoneCallback done) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  bool change(const std::string& key, const std::optional<std::string>& secret);

  std::filesystem::path file_;
  // A write failed (logged) and none succeeded since.
  bool failing_ = false;
};
