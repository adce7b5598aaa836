// A minimal PNG encoder (8-bit RGBA, no interlace) over zlib for the stand-in's news pictures,
// which it draws on request (vector_canvas.h).
#pragma once

#include <cstdint>
#include <vector>

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
};

// Deterministic PNG bytes; a lower zlib level trades size for time on large pictures.
std::vector<std::uint8_t> encodePng(const Image& image, int level = 9);
