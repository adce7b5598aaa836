/*
 * Draws an endlessly running segment over a track. Showing restarts a clock and a 16 ms repaint
 * timer, each paint places the segment by the elapsed time, and hiding stops the timer.
 */
#include "features/pages/home/webview/thin_progress_bar.h"

#include <QtGui/QPainter>

ThinProgressBar::ThinProgressBar(const Style& style, QWidget* parent) : QWidget(parent), style_(style) {
  setObjectName("webviewProgress");
  setFixedHeight(style_.height);
  // Clicks pass through to the web view beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  tick_.setInterval(16);
  connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void ThinProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), style_.track);
  // A fraction in [0, 1) of the current run, or 0 before the first show.
  const qreal phase = clock_.isValid() ? qreal(clock_.elapsed() % style_.periodMs) / style_.periodMs : 0;
  const qreal w = width() * style_.segment;
  // The segment enters on the left and leaves on the right.
  const qreal x = -w + phase * (width() + w);
  p.fillRect(QRectF(x, 0, w, height()), style_.bar);
}

void ThinProgressBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  clock_.start();
  tick_.start();
}

void ThinProgressBar::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  tick_.stop();
}
