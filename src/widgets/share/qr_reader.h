// Reads the QR code in a picture the user picked: the picture decoded from its bytes (format
// recognised from the content, within the image reader's allocation limit), turned into a
// luminance bitmap, binarised with one global threshold from its histogram, and decoded with
// the standard Reed-Solomon error correction.
//
// Transparent pixels count as white, so a code saved on a transparent background still reads.
#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <optional>
#include <string>

class QrReader {
 public:
  // The UTF-8 text of the QR code in the picture; none when the bytes are no picture or the
  // picture holds no readable QR code.
  static std::optional<std::string> readText(const QByteArray& pictureBytes);
  static std::optional<std::string> readText(const QImage& picture);
};
