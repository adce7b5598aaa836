// Secrets in a JSON file that only its owner may read or write (0600): where they go when the
// operating system offers no protected store (a server or CI machine without a keyring). A write
// that fails (a full disk) leaves the file as it was and reports false.
//
// A change the disk refused for want of space is not dropped: reads see it, and it is written again
// on the program's scheduler (Scheduler::installed) after the pauses of fullDiskRetryPause, with
// every later change, until a write goes through. Interface thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/sdk/core/credential_store.h"
#include "base/sdk/core/scheduler.h"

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
  // Writes the file with every change not yet on it; whether that went through.
  bool store();

  std::filesystem::path file_;
  // A write failed (logged) and none succeeded since.
  bool failing_ = false;
  // Changes a full disk refused, by key (none: removed), until a write takes them.
  std::map<std::string, std::optional<std::string>> unwritten_;
  int refusals_ = 0;
  std::unique_ptr<ScheduledTimer> retry_;
};
