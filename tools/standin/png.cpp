/*
 * Encodes an RGBA image as a PNG with a single image-data chunk. Each row is prefixed with filter
 * type 0 and the whole buffer is deflated in one call to zlib's `compress2`. The signature is then
 * followed by the header, data and end chunks, each framed by `chunk`.
 */
#include "png.h"

#include <zlib.h>

#include <stdexcept>

namespace {

// Writes most significant byte first, as PNG requires: 0x01020304 becomes 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// `type` must point to four characters. The CRC covers the type and the data but not the length
// field, which is why `start` is taken after the length.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image, int level) {
  std::vector<std::uint8_t> raw;
  // Each row takes width * 4 bytes plus one filter byte; for a width of 100, that is 401 bytes per
  // row.
  raw.reserve(static_cast<std::size_t>(image.height) * (image.width * 4 + 1));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    const auto* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    raw.insert(raw.end(), row, row + image.width * 4);
  }
  // `compressBound` gives the worst-case size, so `compress2` cannot run out of room; `size` is
  // then cut to what was actually written.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> deflated(size);
  if (compress2(deflated.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
    throw std::runtime_error("png: compression failed");
  deflated.resize(size);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(image.width));
  put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  // The header chunk must come first and the end chunk last.
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", deflated);
  chunk(out, "IEND", {});
  return out;
}
