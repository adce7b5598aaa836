// Writes the seed corpus of the QR picture target: the QR code of a share link drawn as a picture,
// saved in each format the image readers take, and one picture with no code at all.
// Usage: fuzz_qr_seeds <folder>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>
#include <filesystem>

#include "ui/game/widgets/share/qr/qr_code.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_qr_seeds <folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  const auto code = QrCode::encode("https://example.com/build/?lang=chs&code=AAEC-x_y");
  if (!code) return 1;
  // Two pixels a module and a quiet zone of four modules: small, and still read.
  constexpr int kScale = 2;
  const int side = (code->size() + 8) * kScale;
  QImage picture(side, side, QImage::Format_Grayscale8);
  picture.fill(255);
  for (int y = 0; y < code->size(); ++y) {
    for (int x = 0; x < code->size(); ++x) {
      if (!code->dark(x, y)) continue;
      for (int dy = 0; dy < kScale; ++dy) {
        for (int dx = 0; dx < kScale; ++dx) picture.setPixel((x + 4) * kScale + dx, (y + 4) * kScale + dy, 0);
      }
    }
  }
  auto save = [&](const QImage& image, const char* name, const char* format) {
    const QString path = QString::fromStdString((folder / name).string());
    if (!image.save(path, format)) std::fprintf(stderr, "fuzz_qr_seeds: %s not written\n", name);
  };
  save(picture, "code.png", "PNG");
  save(picture, "code.bmp", "BMP");
  save(picture, "code.jpg", "JPG");
  save(picture, "code.pgm", "PGM");
  QImage transparent = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (qGray(transparent.pixel(x, y)) > 128) transparent.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  save(transparent, "transparent.png", "PNG");
  QImage blank(16, 16, QImage::Format_RGB32);
  blank.fill(Qt::white);
  save(blank, "blank.png", "PNG");
  return 0;
}
