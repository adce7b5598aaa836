/*
 * Writes and reads gzip streams with zlib. Compression writes the 10-byte header and 8-byte
 * trailer itself around raw deflate output. Decompression lets zlib parse the gzip wrapper and
 * caps how much it produces. Both feed zlib in slices and grow their output vector by doubling.
 * ConfigManager's compress stamps the current time into the header, and decompress uses the
 * largest cap.
 */
#include "base/sdk/core/gzip.h"

#include <chrono>
#include <limits>

#include <zlib.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"

namespace {

// Little-endian, as gzip stores the header time and both trailer fields.
void putLe32(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v);
  out[1] = static_cast<std::uint8_t>(v >> 8);
  out[2] = static_cast<std::uint8_t>(v >> 16);
  out[3] = static_cast<std::uint8_t>(v >> 24);
}

constexpr std::size_t kHeaderSize = 10;
constexpr std::size_t kTrailerSize = 8;
// zlib counts in uInt; larger inputs are fed in slices of this size.
constexpr std::size_t kSlice = std::numeric_limits<uInt>::max() / 2;

}  // namespace

std::vector<std::uint8_t> gzipCompress(std::span<const std::uint8_t> data, std::uint32_t mtime) {
  z_stream zs{};
  // Negative window bits: raw deflate, no zlib or gzip wrapper; the header is ours.
  if (deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw FormatError("gzip: deflate could not start");
  }
  // Starts at header plus deflate's bound plus trailer; the growth step in the inner loop covers
  // any shortfall.
  std::vector<std::uint8_t> out(kHeaderSize + deflateBound(&zs, static_cast<uLong>(data.size())) +
                                kTrailerSize);
  const std::uint8_t header[kHeaderSize] = {0x1f, 0x8b, 0x08, 0x00, 0, 0, 0, 0, 0x00, 0xff};
  std::copy(std::begin(header), std::end(header), out.begin());
  // Fills the four time bytes at offset 4 of the header.
  putLe32(out.data() + 4, mtime);

  std::size_t written = kHeaderSize;
  std::size_t offset = 0;
  uLong crc = crc32(0L, Z_NULL, 0);
  int rc = Z_OK;
  do {
    // With empty input, inSlice is 0 and offset already equals the size. The single pass then uses
    // Z_FINISH and still emits a valid empty stream.
    const std::size_t inSlice = std::min(kSlice, data.size() - offset);
    zs.next_in = const_cast<Bytef*>(data.data() + offset);
    zs.avail_in = static_cast<uInt>(inSlice);
    crc = crc32(crc, data.data() + offset, static_cast<uInt>(inSlice));
    offset += inSlice;
    // Z_FINISH only with the last slice, so deflate may keep pending output across earlier slices.
    const int flush = offset == data.size() ? Z_FINISH : Z_NO_FLUSH;
    do {
      // Keeps at least 64 bytes of working room beyond the trailer's space, doubling the vector
      // when it runs short.
      if (out.size() - written < 64 + kTrailerSize) out.resize(out.size() * 2);
      // The trailer's eight bytes are never handed to deflate, so they always fit after `written`.
      const std::size_t room = std::min(kSlice, out.size() - written - kTrailerSize);
      zs.next_out = out.data() + written;
      zs.avail_out = static_cast<uInt>(room);
      rc = deflate(&zs, flush);
      written += room - zs.avail_out;
    } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  } while (offset < data.size());
  deflateEnd(&zs);
  // The stream is released before the throw, and the check uses the last deflate's code.
  if (rc != Z_STREAM_END) throw FormatError("gzip: deflate failed");

  out.resize(written + kTrailerSize);
  putLe32(out.data() + written, static_cast<std::uint32_t>(crc));
  // ISIZE is the input length modulo 2^32, through the cast.
  putLe32(out.data() + written + 4, static_cast<std::uint32_t>(data.size()));
  return out;
}

std::vector<std::uint8_t> gzipDecompress(std::span<const std::uint8_t> data) {
  // One below the maximum, so bufferCap (maxOutput + 1) cannot overflow.
  return gzipDecompress(data, std::numeric_limits<std::size_t>::max() - 1);
}

std::vector<std::uint8_t> gzipDecompress(std::span<const std::uint8_t> data, std::size_t maxOutput) {
  z_stream zs{};
  // 16 + MAX_WBITS: gzip wrapper only, so zlib or raw streams are rejected as not gzip.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) throw FormatError("gzip: inflate could not start");
  // The buffer never grows past one byte over the cap: that byte tells a content of exactly
  // `maxOutput` bytes from a larger one.
  const std::size_t bufferCap = maxOutput + 1;
  // The first guess is four times the input, at least 1024 bytes, never above the cap. For
  // maxOutput 100, the buffer starts at 101 bytes.
  std::vector<std::uint8_t> out(std::min(bufferCap, std::max<std::size_t>(1024, data.size() * 4)));
  std::size_t written = 0;
  std::size_t offset = 0;
  int rc = Z_OK;
  while (true) {
    // A new slice is handed over only once zlib has consumed the previous one.
    if (zs.avail_in == 0 && offset < data.size()) {
      const std::size_t inSlice = std::min(kSlice, data.size() - offset);
      zs.next_in = const_cast<Bytef*>(data.data() + offset);
      zs.avail_in = static_cast<uInt>(inSlice);
      offset += inSlice;
    }
    if (written == out.size()) {
      // A full buffer at the cap holds maxOutput + 1 bytes, which is proof the content is too
      // large. For a cap of 100, the 101st byte triggers this.
      if (written == bufferCap) {
        inflateEnd(&zs);
        throw FormatError("gzip: the content is larger than " + std::to_string(maxOutput) + " bytes");
      }
      out.resize(std::min(bufferCap, out.size() * 2));
    }
    const std::size_t room = std::min(kSlice, out.size() - written);
    zs.next_out = out.data() + written;
    zs.avail_out = static_cast<uInt>(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    written += room - zs.avail_out;
    // Stops at the end of the first gzip member; any bytes after it are not examined.
    if (rc == Z_STREAM_END) break;
    if (rc == Z_OK) continue;
    // Z_BUF_ERROR with output room left means the input ended inside the stream.
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;
    // Any other code ends the loop. Z_BUF_ERROR with output room left means the input is
    // exhausted.
    break;
  }
  const char* message = zs.msg;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    if (rc == Z_BUF_ERROR) throw FormatError("gzip: the stream is truncated");
    throw FormatError(std::string("gzip: not a gzip stream") +
                      (message ? std::string(" (") + message + ")" : ""));
  }
  // Catches a stream that ends just as it fills the spare byte, where the growth check never ran.
  if (written > maxOutput) {
    throw FormatError("gzip: the content is larger than " + std::to_string(maxOutput) + " bytes");
  }
  out.resize(written);
  return out;
}

std::vector<std::uint8_t> ConfigManager::compress(const std::vector<std::uint8_t>& data) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  // Seconds since the epoch, truncated to the header's 32 bits.
  return gzipCompress(data, static_cast<std::uint32_t>(now.count()));
}

std::vector<std::uint8_t> ConfigManager::decompress(const std::vector<std::uint8_t>& data) {
  return gzipDecompress(data);
}
