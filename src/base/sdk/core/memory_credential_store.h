// Secrets kept in memory, answering at once: the credential store of tests.
#pragma once

#include <map>

#include "base/sdk/core/credential_store.h"

// Answers each callback synchronously, before the call returns, and never reports a failed write
// or removal.
class MemoryCredentialStore : public CredentialStore {
 public:
  void read(const std::string& key, ReadCallback done) override {
    const auto it = secrets_.find(key);
    // A missing key answers with none.
    done(it == secrets_.end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  // Counts every write, even one that stores the same secret again; `done` may be empty.
  void write(const std::string& key, const std::string& secret, DoneCallback done) override {
    secrets_[key] = secret;
    ++writes_;
    if (done) done(true);
  }
  void remove(const std::string& key, DoneCallback done) override {
    // Removing an absent key still reports true.
    secrets_.erase(key);
    if (done) done(true);
  }

  const std::map<std::string, std::string>& secrets() const { return secrets_; }
  int writeCount() const { return writes_; }

 private:
  std::map<std::string, std::string> secrets_;
  int writes_ = 0;
};
