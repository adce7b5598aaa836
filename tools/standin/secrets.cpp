/*
 * Wraps OpenSSL for password hashing with PBKDF2-HMAC-SHA256, for random hex tokens and for hex
 * digests. `hashPassword` draws a new 16-byte salt and derives a 32-byte hash. `verifyPassword`
 * derives again with the stored salt and compares the results. The iteration count is a single
 * process-wide value read on each derivation, so hashes stored under one count no longer match
 * once it changes. `hashCount` counts every derivation, including those done for failed checks.
 */
#include "secrets.h"

#include <atomic>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace standin {
namespace {

// Enough work to make a stolen database expensive to attack, little enough that a test that
// registers a few accounts stays fast.
std::atomic<int> iterations{100000};
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// Throws instead of returning bytes when the generator fails; `n` must fit in an int.
std::vector<unsigned char> randomBytes(std::size_t n) {
  std::vector<unsigned char> out(n);
  if (RAND_bytes(out.data(), static_cast<int>(n)) != 1) throw std::runtime_error("RAND_bytes failed");
  return out;
}

std::atomic<std::uint64_t> hashCount{0};

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt) {
  // The count is taken before the work, so a derivation that throws is still counted.
  hashCount.fetch_add(1, std::memory_order_relaxed);
  std::vector<unsigned char> out(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations.load(), EVP_sha256(), kHashBytes,
                        out.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return out;
}

std::string toHex(const unsigned char* data, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // High nibble first, then low: the byte 0xa5 becomes "a5".
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0x0f]);
  }
  return out;
}

std::string digestHex(const EVP_MD* md, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // `len` is set to the digest's size, 32 bytes for SHA-256 and 16 for MD5, so the hex text is 64
  // or 32 characters long.
  if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1) {
    throw std::runtime_error("digest failed");
  }
  return toHex(out, len);
}

}  // namespace

PasswordHash hashPassword(std::string_view password) {
  PasswordHash result;
  result.salt = randomBytes(kSaltBytes);
  result.hash = derive(password, result.salt);
  return result;
}

PasswordHash unmatchableHash() {
  // Both halves are random and of the real sizes, so `verifyPassword` runs a full derivation
  // against this pair.
  return {randomBytes(kSaltBytes), randomBytes(kHashBytes)};
}

bool verifyPassword(std::string_view password, const PasswordHash& stored) {
  // A malformed stored record is refused without a derivation, so it is not counted.
  if (stored.salt.empty() || stored.hash.size() != kHashBytes) return false;
  const auto candidate = derive(password, stored.salt);
  // `CRYPTO_memcmp` takes the same time wherever the bytes first differ.
  return CRYPTO_memcmp(candidate.data(), stored.hash.data(), kHashBytes) == 0;
}

std::uint64_t passwordHashCount() {
  return hashCount.load(std::memory_order_relaxed);
}

std::string randomHex(std::size_t bytes) {
  const auto data = randomBytes(bytes);
  return toHex(data.data(), data.size());
}

std::string sha256Hex(std::string_view data) {
  return digestHex(EVP_sha256(), data);
}
std::string md5Hex(std::string_view data) {
  return digestHex(EVP_md5(), data);
}

void setPasswordHashIterations(int count) {
  iterations = count;
}

}  // namespace standin
