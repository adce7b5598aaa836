/*
 * Builds encrypted containers in three layers: innerRecord frames the tag and payload, seal gzips
 * that record and enciphers the result, and write chains the two. seal and aesCbcEncrypt are
 * public on their own, so damaged fixtures can skip the framing. aesCbcEncrypt feeds OpenSSL's EVP
 * interface in int-sized slices and finishes with a padding block. Every failure of the cipher
 * throws a FormatError, and the context is freed on every path by its unique_ptr.
 */
#include "base/sdk/formats/container_writer.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

#include "base/sdk/core/errors.h"
#include "base/sdk/core/gzip.h"

std::vector<std::uint8_t> ContainerWriter::innerRecord(std::string_view tag,
                                                       std::span<const std::uint8_t> payload) {
  // Layout: 4-byte tag length, tag bytes, payload bytes. For tag ".td" the first four bytes are 3,
  // 0, 0, 0.
  std::vector<std::uint8_t> record(4 + tag.size() + payload.size());
  const auto n = static_cast<std::uint32_t>(tag.size());
  // Little-endian byte by byte, so the output does not depend on the host's byte order.
  record[0] = static_cast<std::uint8_t>(n);
  record[1] = static_cast<std::uint8_t>(n >> 8);
  record[2] = static_cast<std::uint8_t>(n >> 16);
  record[3] = static_cast<std::uint8_t>(n >> 24);
  std::copy(tag.begin(), tag.end(), record.begin() + 4);
  std::copy(payload.begin(), payload.end(), record.begin() + 4 + static_cast<std::ptrdiff_t>(tag.size()));
  return record;
}

std::vector<std::uint8_t> ContainerWriter::seal(std::span<const std::uint8_t> record,
                                                const ContainerKey& key) {
  return aesCbcEncrypt(gzipCompress(record, 0), key);
}

std::vector<std::uint8_t> ContainerWriter::write(std::string_view tag, std::span<const std::uint8_t> payload,
                                                 const ContainerKey& key) {
  return seal(innerRecord(tag, payload), key);
}

std::vector<std::uint8_t> ContainerWriter::write(std::string_view tag, std::string_view text,
                                                 const ContainerKey& key) {
  // The chars of `text` are taken as raw bytes with no re-encoding.
  return write(tag, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key);
}

std::vector<std::uint8_t> ContainerWriter::aesCbcEncrypt(std::span<const std::uint8_t> data,
                                                         const ContainerKey& key) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data()) != 1) {
    throw FormatError("container writer: cannot start AES-256-CBC");
  }
  // Room for the input rounded down to 16 plus one full block, which is exactly the padded size:
  // 20 bytes give 32, and 32 give 48.
  std::vector<std::uint8_t> out(data.size() / 16 * 16 + 16);
  // EVP_EncryptUpdate takes an int length, so input is fed in slices of at most INT_MAX rounded
  // down to a multiple of 16.
  constexpr std::size_t kSlice = (INT_MAX / 16) * 16;
  std::size_t in = 0;
  std::size_t written = 0;
  // do-while, so empty input still makes one Update call with length 0 before Final.
  do {
    const std::size_t n = std::min(kSlice, data.size() - in);
    int len = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data() + written, &len, data.data() + in, static_cast<int>(n)) !=
        1) {
      throw FormatError("container writer: encryption failed");
    }
    in += n;
    written += static_cast<std::size_t>(len);
  } while (in < data.size());
  int len = 0;
  // Final writes the padding block; empty input ends up as 16 bytes.
  if (EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &len) != 1) {
    throw FormatError("container writer: encryption failed");
  }
  written += static_cast<std::size_t>(len);
  // Trims to the bytes OpenSSL reported, rather than trusting the preallocated size.
  out.resize(written);
  return out;
}
