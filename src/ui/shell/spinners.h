// Progress indicators of the shell: the circular one of a loading tab, the fading-circle spinner
// of the badges and the pulsing circle. Each animates only while it is visible.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// Common ground: a timer that repaints while shown, and the phase of a period.
class AnimatedIndicator : public QWidget {
 public:
  AnimatedIndicator(int periodMs, int side, QColor color, QWidget* parent);
  QSize sizeHint() const override { return {side_, side_}; }
  // Position in the current period, 0 to 1.
  double phase() const;
  const QColor& color() const { return color_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int periodMs_;
  int side_;
  QColor color_;
  QTimer tick_;
  QElapsedTimer clock_;
};

// An indeterminate spinning arc.
class CircularProgress : public AnimatedIndicator {
 public:
  explicit CircularProgress(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Twelve dots on a circle, fading in turn; one turn per 1200 ms.
class FadingCircleSpinner : public AnimatedIndicator {
 public:
  FadingCircleSpinner(QColor color, int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A circle that grows and fades out; one pulse per second.
class PulsingCircle : public AnimatedIndicator {
 public:
  PulsingCircle(QColor color, int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
