// Secrets of the signed-in user (the sign-in token, a remembered password), kept apart from the
// preferences.
//
// The program uses the operating system's protected store through the platform layer, with an
// owner-only file when no such store answers; tests use MemoryCredentialStore. Calls complete
// through their callback, possibly before they return; every callback runs on the calling
// (interface) thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CredentialStore {
 public:
  using ReadCallback = std::function<void(std::optional<std::string> secret)>;
  using DoneCallback = std::function<void(bool ok)>;

  virtual ~CredentialStore() = default;
  // None when nothing is stored under the key (or the store cannot be read).
  virtual void read(const std::string& key, ReadCallback done) = 0;
  virtual void write(const std::string& key, const std::string& secret, DoneCallback done) = 0;
  // Removing a key that holds nothing succeeds.
  virtual void remove(const std::string& key, DoneCallback done) = 0;
};
