/*
 * Draws the shell's animated progress indicators. AnimatedIndicator runs a clock from construction
 * and a repaint timer only while the widget is shown. Each subclass paints one frame from phase(),
 * the elapsed fraction of its own period, so an indicator shown again continues from the clock
 * instead of restarting.
 */
#include "ui/shell/spinners.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

#include "ui/kit/theme_palette.h"

namespace {

// About 30 repaints a second.
constexpr int kSpinnerFrameMs = 33;

// The round progress shown while something takes a while (the saving cover's).
struct CircularProgressStyle {
  int side = 36;
  // Half the 4 px pen, 2 px, stays within the 3 px inset of the 36 px box.
  qreal lineWidth = 4;
  qreal inset = 3;  // the arc inside the view's box
};
constexpr CircularProgressStyle kCircularProgress{};

}  // namespace

AnimatedIndicator::AnimatedIndicator(int periodMs, int side, QColor color, QWidget* parent)
    : QWidget(parent), periodMs_(periodMs), side_(side), color_(color) {
  // Clicks pass through to whatever lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(side, side);
  tick_.setInterval(kSpinnerFrameMs);
  connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  clock_.start();
}

double AnimatedIndicator::phase() const {
  // Example: 2000 ms elapsed with a 1333 ms period gives 667 / 1333, about 0.5.
  return double(clock_.elapsed() % periodMs_) / periodMs_;
}

void AnimatedIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tick_.start();
}

void AnimatedIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  tick_.stop();
}

CircularProgress::CircularProgress(QWidget* parent)
    : AnimatedIndicator(1333, kCircularProgress.side, palette::toastInfo, parent) {}

void CircularProgress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double t = phase();
  const CircularProgressStyle& st = kCircularProgress;
  QPen pen(color(), st.lineWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF box = QRectF(rect()).adjusted(st.inset, st.inset, -st.inset, -st.inset);
  // The arc grows and shrinks while the whole turns.
  const double sweep = 30 + 240 * std::sin(t * M_PI);
  // The sweep runs 30° at t 0, 270° at t 0.5 and back to 30°, while the start makes two turns each
  // period; angles are in sixteenths of a degree, and negative values run clockwise.
  const int start = qRound(-(t * 360.0 * 2) * 16);
  painter.drawArc(box, start, qRound(-sweep * 16));
}

FadingCircleSpinner::FadingCircleSpinner(QColor color, int size, QWidget* parent)
    : AnimatedIndicator(1200, size, color, parent) {}

void FadingCircleSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double r = width() / 2.0;
  const double dot = r * 0.15;
  // The index, 0 to 11, of the dot drawn brightest in this frame.
  const int lead = static_cast<int>(phase() * 12);
  for (int i = 0; i < 12; ++i) {
    // Steps behind the lead, wrapping: with lead 2, dot 2 has full alpha, dot 1 has 11/12 of it
    // and dot 3 only 1/12.
    const int age = (lead - i + 12) % 12;
    QColor c = color();
    c.setAlphaF(c.alphaF() * (1.0 - age / 12.0));
    painter.setBrush(c);
    const double a = i * M_PI / 6;
    // Angle 0 is at the top and grows clockwise; centres lie one dot radius inside the edge.
    const QPointF centre(r + (r - dot) * std::sin(a), r - (r - dot) * std::cos(a));
    painter.drawEllipse(centre, dot, dot);
  }
}

PulsingCircle::PulsingCircle(QColor color, int size, QWidget* parent)
    : AnimatedIndicator(1000, size, color, parent) {}

void PulsingCircle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double t = phase();
  QColor c = color();
  c.setAlphaF(c.alphaF() * (1.0 - t));
  painter.setBrush(c);
  // At t 0.5 the circle spans half the widget at half the colour's alpha.
  const double r = width() / 2.0 * t;
  painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0), r, r);
}
