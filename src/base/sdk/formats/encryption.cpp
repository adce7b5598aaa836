/*
 * Unwraps .bd containers layer by layer: aesCbcDecrypt deciphers with the configured or a given
 * key, decode inflates the gzip member and splits the length-prefixed tag from the payload, and
 * parse turns the payload into a BDData by its tag. BDData's accessors read back which alternative
 * parse stored. For ".zip" payloads extractZip writes each entry below the assets folder, using
 * entryTarget to turn entry names into paths and to skip those that would land elsewhere. Text
 * payloads go through utf8IsValid first, so valid text is used unchanged and only malformed text
 * goes through utf8Lenient.
 */
#include "base/sdk/formats/encryption.h"

#include <climits>
#include <optional>
#include <string_view>

#include <openssl/evp.h>
#include <zip.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/core/gzip.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/utf8.h"

namespace fs = std::filesystem;

namespace {

// A view over the same bytes with no copy, so it must not outlive the span's storage.
std::string_view asText(std::span<const std::uint8_t> bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Valid UTF-8 is copied as it is; otherwise utf8Lenient builds the repaired text.
std::string lenientText(std::span<const std::uint8_t> bytes) {
  const std::string_view raw = asText(bytes);
  return utf8IsValid(raw) ? std::string(raw) : utf8Lenient(raw);
}

std::vector<std::string> splitLines(const std::string& text) {
  // Cut at "\n" only: a carriage return stays in its line, a final break gives a last empty line.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    // Example: "a\nb" gives "a" and "b", and an empty text gives one empty line.
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

// The target of an entry below `root`, or none when the name would lead anywhere else.
std::optional<fs::path> entryTarget(const fs::path& root, std::string_view name) {
  // Quick rejections on the raw name: empty, starting with '/', or holding a backslash or a NUL
  // byte.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::size_t start = 0;
  // Checks every '/'-separated segment, the last one included; "a/../b" has the segments "a",
  // "..", "b" and is refused, while "a/" has "a" and an empty segment and passes.
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    if (name.substr(start, slash - start) == "..") return std::nullopt;
    start = slash + 1;
  }
  const fs::path relative(name);
  // The parsed path is checked too: any absolute form or root part, as the platform reads it, is
  // refused.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return std::nullopt;
  const fs::path normal = relative.lexically_normal();
  // After lexical normalization ("a/./b" becomes "a/b"), an empty result or one that begins with
  // ".." is refused as well.
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return root / normal;
}

// zip_discard closes the archive without writing any changes back, which suits an archive that is
// only read.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

// Each accessor uses get_if, which yields null when the variant holds another alternative.
DataTD* BDData::table() const {
  auto* p = std::get_if<std::shared_ptr<DataTD>>(&object);
  return p ? p->get() : nullptr;
}
const std::string* BDData::text() const {
  return std::get_if<std::string>(&object);
}
const std::vector<std::string>* BDData::lines() const {
  return std::get_if<std::vector<std::string>>(&object);
}
const std::vector<std::uint8_t>* BDData::bytes() const {
  return std::get_if<std::vector<std::uint8_t>>(&object);
}

std::vector<std::uint8_t> Encryption::aesCbcDecrypt(std::span<const std::uint8_t> data) {
  return aesCbcDecrypt(data, ContainerKey::configured());
}

std::vector<std::uint8_t> Encryption::aesCbcDecrypt(std::span<const std::uint8_t> data,
                                                    const ContainerKey& key) {
  // CBC works on whole 16-byte blocks; an empty input passes this check and returns an empty
  // output without starting a cipher context.
  if (data.size() % 16 != 0) {
    throw FormatError("container: length " + std::to_string(data.size()) + " is not a multiple of 16");
  }
  std::vector<std::uint8_t> out(data.size());
  if (data.empty()) return out;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data()) != 1) {
    throw FormatError("container: cannot start AES-256-CBC");
  }
  // The fill bytes stay: the gzip reader stops at the end of its stream.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // EVP_DecryptUpdate takes an int length, so large inputs go in slices of the largest multiple of
  // 16 that fits in an int; each slice ends on a block boundary, and with padding off each call
  // must write exactly as many bytes as it read.
  constexpr std::size_t kSlice = (INT_MAX / 16) * 16;
  std::size_t done = 0;
  while (done < data.size()) {
    const std::size_t n = std::min(kSlice, data.size() - done);
    int written = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data() + done, &written, data.data() + done, static_cast<int>(n)) !=
            1 ||
        static_cast<std::size_t>(written) != n) {
      throw FormatError("container: AES-256-CBC decryption failed");
    }
    done += n;
  }
  return out;
}

DecodedContainer Encryption::decode(std::span<const std::uint8_t> container) {
  return decode(container, ContainerKey::configured());
}

DecodedContainer Encryption::decode(std::span<const std::uint8_t> container, const ContainerKey& key) {
  DecodedContainer result;
  {
    // In its own scope so the deciphered buffer is released once the gzip member has been
    // inflated.
    const std::vector<std::uint8_t> plain = aesCbcDecrypt(container, key);
    // A wrong key ends here too: what comes out is not gzip.
    result.record = gzipDecompress(plain);
  }
  const auto& r = result.record;
  if (r.size() < 4) throw FormatError("container: inner record of " + std::to_string(r.size()) + " bytes");
  // Tag length, little-endian: the bytes 03 00 00 00 give N = 3, so a record 03 00 00 00 '.' 't'
  // 'd' … has the tag ".td" and payloadOffset 7.
  const std::uint64_t n =
      std::uint64_t{r[0]} | std::uint64_t{r[1]} << 8 | std::uint64_t{r[2]} << 16 | std::uint64_t{r[3]} << 24;
  // Computed in 64 bits, so 4 + N cannot wrap even for N near 2^32.
  if (4 + n > r.size()) {
    throw FormatError("container: tag length " + std::to_string(n) + " runs past the record's " +
                      std::to_string(r.size()) + " bytes");
  }
  result.tag.assign(reinterpret_cast<const char*>(r.data()) + 4, static_cast<std::size_t>(n));
  result.payloadOffset = 4 + static_cast<std::size_t>(n);
  return result;
}

BDData Encryption::parse(std::span<const std::uint8_t> container) {
  return parse(container, ContainerKey::configured());
}

BDData Encryption::parse(std::span<const std::uint8_t> container, const ContainerKey& key) {
  DecodedContainer decoded = decode(container, key);
  const auto payload = decoded.payload();
  BDData data;
  data.tag = decoded.tag;
  if (decoded.tag == ".td") {
    auto table = std::make_shared<DataTD>();
    const std::string_view raw = asText(payload);
    // Valid UTF-8 is loaded straight from the payload view; otherwise a repaired copy is loaded.
    if (utf8IsValid(raw)) {
      table->load(raw);
    } else {
      table->load(utf8Lenient(raw));
    }
    data.object = std::move(table);
  } else if (decoded.tag == ".ht") {
    data.object = lenientText(payload);
  } else if (decoded.tag == ".list") {
    data.object = splitLines(lenientText(payload));
  } else if (decoded.tag == ".zip") {
    // The payload is unpacked on disk, and the BDData then holds only the written names.
    data.object = extractZip(payload, ConfigManager::libFolder / "assets");
  } else {
    data.object = std::vector<std::uint8_t>(payload.begin(), payload.end());
  }
  return data;
}

std::vector<std::string> Encryption::extractZip(std::span<const std::uint8_t> zip,
                                                const fs::path& assetsFolder) {
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source does not own the bytes (last flag 0), so `zip` must stay alive until the
  // archive is discarded.
  zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    throw FormatError("zip: cannot read the archive");
  }
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    // After a failed open libzip has not taken over the source, so it is freed here; after a
    // successful open the archive owns it.
    zip_source_free(source);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw FormatError("zip: not a readable archive (" + reason + ")");
  }
  zip_error_fini(&error);

  std::vector<std::string> written;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<char> buffer;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME)) {
      throw FormatError("zip: cannot read entry " + std::to_string(i));
    }
    const std::string name = st.name;
    const auto target = entryTarget(assetsFolder, name);
    if (!target) {
      Logger::get("Dizezo").warning("[Dizezo] zip entry skipped, its path leaves the assets folder: " + name);
      continue;
    }
    std::error_code ec;
    // A name ending in '/' is a folder entry; entryTarget has already refused empty names, so
    // back() always has a character to read.
    if (name.back() == '/') {
      fs::create_directories(*target, ec);
      if (ec) throw FormatError("zip: cannot create folder " + name + ": " + ec.message());
      continue;
    }
    fs::create_directories(target->parent_path(), ec);
    if (ec) throw FormatError("zip: cannot create the folder of " + name + ": " + ec.message());

    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) throw FormatError("zip: cannot open entry " + name);
    // The whole entry first: the file it replaces stays as it was unless all of it is written.
    buffer.clear();
    // Read in 64 KiB chunks into the reused buffer, which keeps its capacity from one entry to the
    // next.
    std::vector<char> chunk(1 << 16);
    while (true) {
      const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
      // A negative count is a libzip read error; zero marks the end of the entry.
      if (n < 0) throw FormatError("zip: entry " + name + " is damaged");
      if (n == 0) break;
      buffer.insert(buffer.end(), chunk.data(), chunk.data() + n);
    }
    const durable_file::Result done = durable_file::replace(*target, std::string_view(buffer.data(), buffer.size()));
    if (!done) throw FormatError("zip: cannot write entry " + name + ": " + done.message());
    written.push_back(name);
  }
  return written;
}
