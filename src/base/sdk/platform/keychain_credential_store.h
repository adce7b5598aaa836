// Secrets in the operating system's protected store (qtkeychain: the Secret Service or KWallet
// on Linux, the Keychain on macOS, the Credential Manager on Windows).
//
// When the store reports that no backend is available, this and every later call goes to the
// owner-only file store instead.
#pragma once

#include <memory>
#include <string>

#include "base/sdk/core/credential_store.h"

class KeychainCredentialStore : public CredentialStore {
 public:
  // `service` names the program's entries in the store.
  KeychainCredentialStore(std::string service, std::unique_ptr<CredentialStore> fallback);
  ~KeychainCredentialStore() override;

  void read(const std::string& key, ReadCallback done) override;
  void write(const std::string& key, const std::string& secret, DoneCallback done) override;
  void remove(const std::string& key, DoneCallback done) override;

  bool usingFallback() const { return *useFallback_; }

 private:
  std::string service_;
  std::shared_ptr<CredentialStore> fallback_;
  std::shared_ptr<bool> useFallback_;
};
