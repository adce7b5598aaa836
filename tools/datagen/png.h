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
};

// Deterministic PNG bytes.
std::vector<std::uint8_t> encodePng(const Image& image);

// A flat tinted shape with a number drawn on it; the tint follows the name.
Image placeholder(const std::string& name, long number, int size);
