// Writes data containers (.bd): the inverse of Encryption::parse, for the data-set generator and
// the tests; the program itself never writes containers.
//
//   auto bytes = ContainerWriter::write(".td", tdText);           // configured key and IV
//   auto other = ContainerWriter::write(".png", pngBytes, ContainerKey::fromHex(k, iv));
//
// Layers: inner record (uint32 LE tag length, tag, payload) → one gzip member at level 9 with
// modification time 0 → AES-256-CBC with PKCS#7 fill. Deterministic: the same input always gives
// the same bytes, so unchanged files keep their MD5 from one generated set to the next.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/sdk/formats/container_key.h"

class ContainerWriter {
 public:
  static std::vector<std::uint8_t> write(std::string_view tag, std::span<const std::uint8_t> payload,
                                         const ContainerKey& key = ContainerKey::configured());
  // Text payloads (".td", ".ht", ".list"): the UTF-8 bytes of `text`.
  static std::vector<std::uint8_t> write(std::string_view tag, std::string_view text,
                                         const ContainerKey& key = ContainerKey::configured());

  // The inner record alone.
  static std::vector<std::uint8_t> innerRecord(std::string_view tag, std::span<const std::uint8_t> payload);
  // gzip and encipher any record as it is, for damaged fixtures (a 3-byte record, a tag length
  // past the end).
  static std::vector<std::uint8_t> seal(std::span<const std::uint8_t> record,
                                        const ContainerKey& key = ContainerKey::configured());
  // AES-256-CBC with PKCS#7 fill: the output is the next multiple of 16 above the input length.
  static std::vector<std::uint8_t> aesCbcEncrypt(std::span<const std::uint8_t> data, const ContainerKey& key);
};
