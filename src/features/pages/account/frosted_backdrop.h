// The frosted glass under the account dialog: what lies below it in the window, blurred
// (Gaussian, sigma 5) under a white tint of 50 %.
//
// It is a picture, taken when the dialog opens and again after the window is resized: the
// views below are rendered into an image (the overlay entries under this one included), shrunk
// to half size, blurred there with sigma 2.5 (5 at full size) and drawn back enlarged.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class OverlayLayer;

class FrostedBackdrop : public QWidget {
  Q_OBJECT

 public:
  static constexpr qreal kSigma = 5;

  // `entry` is the overlay entry this backdrop lies in (its own views are not captured).
  FrostedBackdrop(QWidget* entry, QWidget* parent = nullptr);

  // Renders what lies below `entry` now: the views under `layer` and the layer's entries under
  // `entry`, at `size`.
  void capture(OverlayLayer* layer, const QSize& size);
  // Frosts a picture of what lies below, taken by the caller (its size is the captured size).
  void captureFrom(const QImage& below);
  const QImage& blurred() const { return blurred_; }
  int captures() const { return captures_; }

  // A separable Gaussian blur of `image` (converted to premultiplied ARGB) with `sigma` in its
  // own pixels; the edges repeat their last pixel.
  static QImage gaussianBlur(const QImage& image, qreal sigma);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* entry_;
  QImage blurred_;
  QSize capturedSize_;
  bool recaptureQueued_ = false;
  int captures_ = 0;
};
