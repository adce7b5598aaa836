// Password hashing, sign-in tokens and digests of the stand-in service (OpenSSL).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// A salted PBKDF2-HMAC-SHA256 hash; the salt is random per password.
struct PasswordHash {
  std::vector<unsigned char> salt;
  std::vector<unsigned char> hash;
};

PasswordHash hashPassword(std::string_view password);
// A random salt and hash that no password is known to match; checking a password against it
// costs as much as against a real one.
PasswordHash unmatchableHash();
bool verifyPassword(std::string_view password, const PasswordHash& stored);
// How many password hashes the process has worked out: a sign-in's cost, for tests.
std::uint64_t passwordHashCount();
// The hash's work factor, for a fuzz target that signs in thousands of times a second; set before
// any password is hashed (stored hashes do not record it).
void setPasswordHashIterations(int count);

// `bytes` random bytes from the OpenSSL generator, written as lower-case hex.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(std::string_view data);
std::string md5Hex(std::string_view data);

}  // namespace standin
