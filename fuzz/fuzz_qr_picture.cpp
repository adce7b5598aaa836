// A picture the user picks to import a shared build: any bytes at all, through the image readers
// (format recognised from the content) and the QR decoder, as the scan dialog reads it.
#include <QtCore/QByteArray>
#include <QtGui/QImageReader>

#include "fuzz_input.h"
#include "ui/game/widgets/share/qr/qr_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  // A picture of a few kilobytes may declare any size. The readers' allocation limit is lowered
  // here so that each try stays quick; the program bounds a picked picture's size itself.
  static const bool limited = [] {
    QImageReader::setAllocationLimit(64);
    return true;
  }();
  (void)limited;
  QrReader::readText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
