// Reading the enciphered data containers (.bd).
//
// Layers, outside in: AES-256-CBC ciphertext (a whole number of 16-byte blocks) → one gzip member
// followed by the fill bytes of the last block → the inner record:
//   uint32 little-endian N, N tag bytes (".td", ".ht", ".list", ".zip", …), the payload.
// The program only reads containers; the writer lives in sdk_formats_writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/sdk/formats/container_key.h"

class DataTD;

// What a container holds once converted by its tag:
//   ".td"   → the loaded table (shared_ptr<DataTD>)
//   ".ht"   → the text (std::string)
//   ".list" → the lines, cut at "\n" only (std::vector<std::string>)
//   ".zip"  → the names of the entry files written below the assets folder (std::vector<std::string>)
//   other   → the payload bytes (std::vector<std::uint8_t>)
// Texts are UTF-8, malformed sequences replaced by U+FFFD.
using BDObject =
    std::variant<std::shared_ptr<DataTD>, std::string, std::vector<std::string>, std::vector<std::uint8_t>>;

struct BDData {
  std::string tag;
  BDObject object;

  // Typed views of `object`; null when it is of another kind.
  DataTD* table() const;
  const std::string* text() const;
  const std::vector<std::string>* lines() const;
  const std::vector<std::uint8_t>* bytes() const;
};

// The inner record of a container: its tag and the payload, which is the tail of `record`.
struct DecodedContainer {
  std::string tag;
  std::vector<std::uint8_t> record;
  std::size_t payloadOffset = 0;

  std::span<const std::uint8_t> payload() const {
    return std::span<const std::uint8_t>(record).subspan(payloadOffset);
  }
};

class Encryption {
 public:
  // Deciphers, inflates, splits off the tag and converts the payload. ".zip" entries are written
  // below ConfigManager::libFolder + "/assets/". Errors of every layer reach the caller:
  // FormatError for the container, gzip and zip layers, RangeError from a table that fails to load.
  static BDData parse(std::span<const std::uint8_t> container);
  static BDData parse(std::span<const std::uint8_t> container, const ContainerKey& key);

  // The tag and payload without conversion.
  static DecodedContainer decode(std::span<const std::uint8_t> container);
  static DecodedContainer decode(std::span<const std::uint8_t> container, const ContainerKey& key);

  // AES-256-CBC decryption, block by block; the output is as long as the input and keeps the fill
  // bytes. FormatError when the length is not a multiple of 16.
  static std::vector<std::uint8_t> aesCbcDecrypt(std::span<const std::uint8_t> data);
  static std::vector<std::uint8_t> aesCbcDecrypt(std::span<const std::uint8_t> data, const ContainerKey& key);

  // Writes the entries of a zip archive below `assetsFolder` and returns the names of the written
  // files in archive order. Folder entries are created, not listed. An entry whose name is
  // absolute, holds "..", a backslash or a root name, or otherwise leads outside the folder is
  // logged and skipped. FormatError for an unreadable archive or an entry that cannot be written.
  static std::vector<std::string> extractZip(std::span<const std::uint8_t> zip,
                                             const std::filesystem::path& assetsFolder);
};
