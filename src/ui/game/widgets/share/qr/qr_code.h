// The modules of one QR code, as the encoder lays them out: error-correction level L, the
// smallest version that holds the text, the text as 8-bit bytes.
//
// Level L leaves the most room for data, which a share link (a long base64 query) needs; a
// centred icon over the code must stay small enough for L's error correction.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

class QrCode {
 public:
  // None when the text does not fit in the largest version (or the encoder fails).
  static std::optional<QrCode> encode(std::string_view text);

  // Modules per side.
  int size() const { return size_; }
  int version() const { return version_; }
  // Whether the module in column x, row y is dark.
  bool dark(int x, int y) const { return dark_[static_cast<std::size_t>(y * size_ + x)] != 0; }

 private:
  int size_ = 0;
  int version_ = 0;
  std::vector<unsigned char> dark_;
};
