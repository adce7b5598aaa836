/*
 * Draws a QrCode into the largest centred square of an area: the dark modules as one rectangle per
 * horizontal run, inside a margin of quietModules unpainted modules, with an optional icon scaled
 * over the centre. toImage paints the same into a transparent square image.
 */
#include "ui/game/widgets/share/qr_code_painter.h"

#include <QtGui/QPainter>

#include <cmath>

void QrCodePainter::paint(QPainter& painter, const QRectF& area) const {
  const int modules = code_.size() + 2 * style_.quietModules;
  if (modules <= 0 || area.isEmpty()) return;
  const qreal side = std::min(area.width(), area.height());
  // Example: a 300-pixel area and a 25-module code with 2 quiet modules each side give 29 modules,
  // so 300 / 29 ≈ 10.34, floored to 10. The drawn square is then 290 pixels, leaving 5 pixels on
  // each side.
  qreal module = side / modules;
  // Whole-pixel modules when each would be at least one pixel: sharp edges, a little unused room.
  if (module >= 1.0) module = std::floor(module);
  const qreal drawn = module * modules;
  // The origin is the top-left of the code's first module, past the quiet margin; it is rounded so
  // whole-pixel modules fall on pixel edges.
  const QPointF origin(std::round(area.center().x() - drawn / 2) + style_.quietModules * module,
                       std::round(area.center().y() - drawn / 2) + style_.quietModules * module);

  // Saving and restoring leaves the caller's pen, brush and render hints as they were.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(style_.color);
  for (int y = 0; y < code_.size(); ++y) {
    // Runs of dark modules in a row as one rectangle each.
    for (int x = 0; x < code_.size();) {
      if (!code_.dark(x, y)) {
        ++x;
        continue;
      }
      // end stops one past the last dark module of the run.
      int end = x;
      while (end < code_.size() && code_.dark(end, y)) ++end;
      painter.drawRect(QRectF(origin.x() + x * module, origin.y() + y * module, (end - x) * module, module));
      x = end;
    }
  }
  if (!style_.icon.isNull()) {
    const qreal codeSide = code_.size() * module;
    // The icon fits a square of iconShare times the code's side: with a code 250 pixels wide and
    // 0.2, that is a 50 × 50 box, keeping the icon's aspect.
    QSizeF iconSize =
        QSizeF(style_.icon.size()).scaled(QSizeF(codeSide, codeSide) * style_.iconShare, Qt::KeepAspectRatio);
    const QRectF target(origin.x() + (codeSide - iconSize.width()) / 2,
                        origin.y() + (codeSide - iconSize.height()) / 2, iconSize.width(), iconSize.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, style_.icon);
  }
  painter.restore();
}

QImage QrCodePainter::toImage(int side) const {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, QRectF(0, 0, side, side));
  return image;
}
