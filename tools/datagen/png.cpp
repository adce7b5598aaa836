/*
 * Builds flat pictures and writes them as PNG files. Image's fill, blit, fillCircle and drawNumber
 * clip to the picture and overwrite whole RGBA pixels, alpha included, with no blending.
 * placeholder combines fill and drawNumber into a tinted rounded square with a centred number.
 * encodePng prefixes each pixel row with a filter byte and deflates the rows with zlib. It then
 * wraps the result in the PNG signature and the IHDR, IDAT and IEND chunks, each framed by chunk.
 */
#include "png.h"

#include <zlib.h>

#include <stdexcept>

#include "rng.h"

namespace {

// Writes most significant byte first, the byte order PNG uses for lengths, sizes and CRCs; for
// example 13 becomes 00 00 00 0D.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data only, while the CRC covers the type and the data but not the length,
// which is why `start` is taken after put32 has written the length.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

// 3x5 digits, one row per 3 bits.
const std::uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                     {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                     {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

}  // namespace

// The rectangle is clipped to the picture, so negative or oversized bounds are safe. ARGB is
// reordered into R, G, B, A bytes, and an alpha of 0 leaves the pixel fully transparent.
void Image::fill(int x, int y, int w, int h, std::uint32_t argb) {
  for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width, x + w); ++i) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(j) * width + i) * 4];
      p[0] = static_cast<std::uint8_t>(argb >> 16);
      p[1] = static_cast<std::uint8_t>(argb >> 8);
      p[2] = static_cast<std::uint8_t>(argb);
      p[3] = static_cast<std::uint8_t>(argb >> 24);
    }
}

// Copies whole pixels, alpha included, so transparent source pixels punch holes rather than show
// what lies below; source pixels that land outside this picture are skipped.
void Image::blit(const Image& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      if (x + i < 0 || x + i >= width || y + j < 0 || y + j >= height) continue;
      const std::uint8_t* s = &src.rgba[(static_cast<std::size_t>(j) * src.width + i) * 4];
      std::uint8_t* d = &rgba[(static_cast<std::size_t>(y + j) * width + x + i) * 4];
      std::copy(s, s + 4, d);
    }
}

// Every row starts with filter type 0, so the raw stream is height × (width × 4 + 1) bytes, for
// example 18 bytes for 2 × 2. compressBound sizes the worst case, and compress2 shrinks `size` to
// the bytes actually written.
std::vector<std::uint8_t> encodePng(const Image& image, int level) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (image.width * 4 + 1));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    const auto* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    raw.insert(raw.end(), row, row + image.width * 4);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> deflated(size);
  if (compress2(deflated.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
    throw std::runtime_error("png: compression failed");
  deflated.resize(size);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(image.width));
  put32(header, static_cast<std::uint32_t>(image.height));
  // Bit depth 8 and colour type 6 (RGBA), followed by compression, filter and interlace methods
  // all 0.
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", deflated);
  chunk(out, "IEND", {});
  return out;
}

// Scans the circle's bounding box clamped to the picture and tests each pixel's centre. With cx =
// cy = 2 and r = 1, pixel (1, 1) has its centre at (1.5, 1.5), distance² 0.5 ≤ 1, so it is filled.
void Image::fillCircle(double cx, double cy, double r, std::uint32_t argb) {
  const int x0 = std::max(0, static_cast<int>(cx - r)),
            x1 = std::min(width - 1, static_cast<int>(cx + r) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - r)),
            y1 = std::min(height - 1, static_cast<int>(cy + r) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) fill(x, y, 1, 1, argb);
    }
  }
}

// std::to_string keeps a '-' for negatives, which is skipped, so no sign is drawn. Column 0 tests
// bit 4 of the glyph row, and each digit advances 3 dots plus a 1-dot gap.
void Image::drawNumber(long number, int x, int y, int scale, std::uint32_t argb) {
  for (char c : std::to_string(number)) {
    if (c < '0' || c > '9') continue;
    const auto& glyph = kDigits[c - '0'];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[row] & (4 >> col)) fill(x + col * scale, y + row * scale, scale, scale, argb);
    x += 4 * scale;
  }
}

// The tint comes from one splitmix64 step over the name's FNV-1a hash, so the same name always
// gets the same tint. Each channel lands in 0x40..0xBF and alpha is opaque.
Image placeholder(const std::string& name, long number, int size, bool cutOut) {
  std::uint64_t state = fnv1a(name);
  const std::uint64_t h = splitmix64(state);
  const std::uint32_t tint = 0xFF000000u | static_cast<std::uint32_t>(0x404040 + (h & 0x7F7F7F));
  Image img(size, size);
  // A rounded square: the square minus its corners.
  const int r = size / 6;
  // The two overlapping bands form a cross that leaves r × r corners transparent; size 48 gives r
  // = 8.
  img.fill(r, 0, size - 2 * r, size, tint);
  img.fill(0, r, size, size - 2 * r, tint);
  // The number in white, scaled to the picture.
  const std::string digits = std::to_string(number < 0 ? -number : number);
  // Size 48 with number 123 gives scale 48 / 16 = 3 and w = 36 − 3 = 33 (the trailing gap
  // dropped), so the digits start at x = 7 and y = 16.
  const int scale = std::max(1, size / (4 * static_cast<int>(digits.size()) + 4));
  const int w = static_cast<int>(digits.size()) * 4 * scale - scale;
  img.drawNumber(number < 0 ? -number : number, (size - w) / 2, (size - 5 * scale) / 2, scale,
                 cutOut ? 0x00000000u : 0xFFFFFFFFu);
  return img;
}
