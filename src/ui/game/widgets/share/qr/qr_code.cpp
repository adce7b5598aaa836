#include "ui/game/widgets/share/qr/qr_code.h"

#include <qrencode.h>

#include <memory>
#include <string>

std::optional<QrCode> QrCode::encode(std::string_view text) {
  const std::string owned(text);  // the encoder wants a terminated string
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(owned.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
  if (!code) return std::nullopt;
  QrCode out;
  out.size_ = code->width;
  out.version_ = code->version;
  out.dark_.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
  // Bit 0 of each byte is the module's colour; the other bits describe its role.
  for (std::size_t i = 0; i < out.dark_.size(); ++i) out.dark_[i] = code->data[i] & 1u;
  return out;
}
