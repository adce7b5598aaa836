// A minimal PNG encoder (8-bit RGBA, no interlace) over zlib, and flat placeholder pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  void fill(int x, int y, int w, int h, std::uint32_t argb);
  void blit(const Image& src, int x, int y);
  // Pixels whose centre lies within `r` of (cx, cy).
  void fillCircle(double cx, double cy, double r, std::uint32_t argb);
  // A whole number in blocky 3 × 5 digits, `scale` pixels per dot, top-left at (x, y).
  void drawNumber(long number, int x, int y, int scale, std::uint32_t argb);
};

// Deterministic PNG bytes; a lower zlib level trades size for time on large pictures.
std::vector<std::uint8_t> encodePng(const Image& image, int level = 9);

// A flat tinted shape with a number drawn on it; the tint follows the name. With `cutOut`, the
// number is cut out of the shape (transparent), as icons are: the program tints icons, and a tint
// painted over the whole shape must still leave the number visible.
Image placeholder(const std::string& name, long number, int size, bool cutOut = false);
