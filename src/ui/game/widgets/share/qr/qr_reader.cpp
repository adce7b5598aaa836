// The decoder's text() is a wide string in this version unless asked for UTF-8.
#define ZX_USE_UTF8 1

#include "ui/game/widgets/share/qr/qr_reader.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <ZXing/ReadBarcode.h>

#include <vector>

namespace {

// A picture is refused when either side exceeds kMaxSide or its area exceeds kMaxPixels: 5000 ×
// 4000 is 20,000,000 pixels and too large, although each side is within 8192.
bool tooLarge(QSize size) {
  return size.width() > QrReader::kMaxSide || size.height() > QrReader::kMaxSide ||
         qint64{size.width()} * size.height() > QrReader::kMaxPixels;
}

}  // namespace

// The status stays NoPicture when the buffer cannot open or the bytes decode to no image. The size
// is checked twice: once from the header before decoding, and again on the decoded image.
QrReader::Read QrReader::readPicture(const QByteArray& pictureBytes) {
  Read out;
  QBuffer buffer;
  buffer.setData(pictureBytes);
  if (!buffer.open(QIODevice::ReadOnly)) return out;
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // The header tells the size without decoding the pixels.
  out.size = reader.size();
  // An invalid size means the header does not tell it; the picture is then decoded and checked
  // afterwards.
  if (out.size.isValid() && tooLarge(out.size)) {
    out.status = Read::Status::TooLarge;
    return out;
  }
  const QImage picture = reader.read();
  if (picture.isNull()) return out;
  // The decoded size replaces the header's, so TooLarge and the caller's message report the real
  // dimensions.
  out.size = picture.size();
  if (tooLarge(out.size)) {
    out.status = Read::Status::TooLarge;
    return out;
  }
  if (auto text = readText(picture)) {
    out.status = Read::Status::Text;
    out.text = std::move(*text);
  } else {
    out.status = Read::Status::NoCode;
  }
  return out;
}

// Only the text survives; a TooLarge or NoCode outcome becomes none alike.
std::optional<std::string> QrReader::readText(const QByteArray& pictureBytes) {
  Read read = readPicture(pictureBytes);
  if (read.status != Read::Status::Text) return std::nullopt;
  return std::move(read.text);
}

std::optional<std::string> QrReader::readText(const QImage& picture) {
  if (picture.isNull()) return std::nullopt;
  // RGBA8888 puts each pixel in four bytes in R, G, B, A order, which the indexing below relies
  // on.
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  const int width = rgba.width();
  const int height = rgba.height();
  std::vector<std::uint8_t> luminance(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uchar* row = rgba.constScanLine(y);
    std::uint8_t* out = luminance.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const uchar* p = row + 4 * x;
      // Rec. 601 weights in fixed point, then the pixel over white by its alpha.
      const unsigned lum = (p[0] * 77u + p[1] * 150u + p[2] * 29u) >> 8;
      const unsigned alpha = p[3];
      // The weights sum to 256, so opaque white gives (255 × 256) >> 8 = 255. A black pixel with
      // alpha 0 gives 255 × 255 / 255 = 255, which is white; with alpha 128 it gives 255 × 127 /
      // 255 = 127.
      out[x] = static_cast<std::uint8_t>((lum * alpha + 255u * (255u - alpha)) / 255u);
    }
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setBinarizer(ZXing::Binarizer::GlobalHistogram);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(luminance.data(), width, height, ZXing::ImageFormat::Lum), hints);
  // No valid result means NoCode for readPicture's caller.
  if (!result.isValid()) return std::nullopt;
  return result.text();
}
