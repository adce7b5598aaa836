/*
 * Gives Raster the same clipped, overwriting fill, blit and digit drawing as Image, then
 * serialises it with pamBytes. The PAM format is a text header followed by the pixels row by row
 * as R, G, B, A bytes. That is exactly the layout `rgba` already holds.
 */
#include "raster.h"

#include <algorithm>

namespace {

// 3x5 digits, one row per 3 bits.
const std::uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                     {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                     {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

}  // namespace

void Raster::fill(int x, int y, int w, int h, std::uint32_t argb) {
  for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width, x + w); ++i) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(j) * width + i) * 4];
      p[0] = static_cast<std::uint8_t>(argb >> 16);
      p[1] = static_cast<std::uint8_t>(argb >> 8);
      p[2] = static_cast<std::uint8_t>(argb);
      p[3] = static_cast<std::uint8_t>(argb >> 24);
    }
}

// Rows outside the picture are skipped before any column is looked at. Pixels are copied whole,
// with no blending.
void Raster::blit(const Raster& src, int x, int y) {
  for (int j = 0; j < src.height; ++j) {
    if (y + j < 0 || y + j >= height) continue;
    for (int i = 0; i < src.width; ++i) {
      if (x + i < 0 || x + i >= width) continue;
      const std::uint8_t* s = &src.rgba[(static_cast<std::size_t>(j) * src.width + i) * 4];
      std::copy(s, s + 4, &rgba[(static_cast<std::size_t>(y + j) * width + x + i) * 4]);
    }
  }
}

// Only the absolute value is formatted, so every character is a digit and `ch - '0'` indexes
// kDigits directly.
void Raster::drawNumber(long number, int x, int y, int scale, std::uint32_t argb) {
  for (char ch : std::to_string(number < 0 ? -number : number)) {
    const std::uint8_t* glyph = kDigits[ch - '0'];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[row] & (4 >> col)) fill(x + col * scale, y + row * scale, scale, scale, argb);
    x += 4 * scale;
  }
}

// The pixel bytes follow the ENDHDR newline unchanged, so the file size is the header plus width ×
// height × 4.
std::string pamBytes(const Raster& raster) {
  std::string out = "P7\nWIDTH " + std::to_string(raster.width) + "\nHEIGHT " +
                    std::to_string(raster.height) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  out.append(raster.rgba.begin(), raster.rgba.end());
  return out;
}
