// Reads the QR code in a picture the user picked: the picture decoded from its bytes (format
// recognised from the content, within the image reader's allocation limit), turned into a
// luminance bitmap, binarised with one global threshold from its histogram, and decoded with
// the standard Reed-Solomon error correction.
//
// Transparent pixels count as white, so a code saved on a transparent background still reads.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include <optional>
#include <string>

class QrReader {
 public:
  // No QR picture needs more: a code of the largest version is 177 modules across, which a
  // picture of a few thousand pixels each way holds many times over (a phone photo, a 5K screen
  // shot, the largest build card all fit). A bigger picture is refused before it is decoded.
  static constexpr int kMaxSide = 8192;
  static constexpr qint64 kMaxPixels = 16'000'000;

  struct Read {
    enum class Status { Text, NoPicture, TooLarge, NoCode };
    Status status = Status::NoPicture;
    std::string text;  // the code's UTF-8 text, for Status::Text
    QSize size;        // the picture's dimensions, when known
  };

  // Reads the QR code of a picture's bytes: decodes the picture only when its dimensions are
  // within the limits. Safe on any thread.
  static Read readPicture(const QByteArray& pictureBytes);
  // The UTF-8 text of the QR code in the picture; none when the bytes are no picture, a picture
  // beyond the limits, or a picture that holds no readable QR code.
  static std::optional<std::string> readText(const QByteArray& pictureBytes);
  static std::optional<std::string> readText(const QImage& picture);
};
