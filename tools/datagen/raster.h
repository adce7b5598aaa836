// A plain RGBA picture for what is computed pixel by pixel (the map floors' land), written as a
// PAM file (netpbm, RGB_ALPHA tuples) that datagen_render encodes as PNG with the drawn pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, transparent at first

  Raster(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  void fill(int x, int y, int w, int h, std::uint32_t argb);
  void blit(const Raster& src, int x, int y);
  // A whole number in blocky 3 × 5 digits, `scale` pixels per dot, top-left at (x, y).
  void drawNumber(long number, int x, int y, int scale, std::uint32_t argb);
};

std::string pamBytes(const Raster& raster);
