// Paints a QR code with square modules on a transparent background: the dark modules only, a
// quiet margin of light (unpainted) modules around them, and an optional picture in the centre.
//
// The share link's QR code and the build card's use this one painter. The code is drawn as
// large as fits the area, centred; where the area allows, modules are whole pixels wide so the
// edges stay sharp for a camera.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "ui/game/widgets/share/qr/qr_code.h"
#include "ui/kit/theme_palette.h"

class QPainter;

class QrCodePainter {
 public:
  struct Style {
    QColor color = palette::textOnLight;
    // Light modules around the code, on every side.
    int quietModules = 2;
    // Drawn over the centre when set, this share of the code's side wide (and its aspect kept).
    QImage icon;
    qreal iconShare = 0.2;
  };

  explicit QrCodePainter(QrCode code) : QrCodePainter(std::move(code), Style{}) {}
  QrCodePainter(QrCode code, Style style) : code_(std::move(code)), style_(std::move(style)) {}

  const QrCode& code() const { return code_; }
  // Paints into the largest centred square of `area`.
  void paint(QPainter& painter, const QRectF& area) const;
  // A transparent square picture of `side` pixels.
  QImage toImage(int side) const;

 private:
  QrCode code_;
  Style style_;
};
