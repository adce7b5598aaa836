/*
 * Paints the spinner from the phase that AnimatedIndicator supplies: two rings half a period
 * apart, each growing from the centre to half the widget's side while fading. The widget is a
 * fixed square on a translucent background.
 */
#include "features/pages/drawer/ripple_spinner.h"

#include <QtGui/QPainter>

#include <cmath>

RippleSpinner::RippleSpinner(QColor color, int size, qreal lineWidth, int periodMs, QWidget* parent)
    : AnimatedIndicator(periodMs, size, color, parent), lineWidth_(lineWidth) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
}

void RippleSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(width(), height());
  const QPointF centre(width() / 2.0, height() / 2.0);
  // Two rings half a period apart; each grows from nothing to the full size and fades out.
  for (double offset : {0.0, 0.5}) {
    const double t = std::fmod(phase() + offset, 1.0);
    const qreal outer = side / 2 * t;
    if (outer <= 0) continue;
    // The pen widens with the ring but never past its radius; e.g. side 20, line width 4, t 0.25:
    // outer 2.5, pen 1, drawn radius 2.
    const qreal pen = std::min(lineWidth_ * t, outer);
    QColor c = color();
    c.setAlphaF(c.alphaF() * (1.0 - t));
    p.setPen(QPen(c, pen));
    p.setBrush(Qt::NoBrush);
    const qreal r = outer - pen / 2;
    p.drawEllipse(centre, r, r);
  }
}
