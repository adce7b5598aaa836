// Banners at the top edge of the window: each shows for 2 seconds, can be swiped up sooner, and
// the newest lies over the older ones. They belong to the window, so a restart of the view tree
// keeps them. Interface thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <vector>

#include "ui/kit/theme_palette.h"

class QLabel;
class QPropertyAnimation;

class ToastBanner : public QWidget {
  Q_OBJECT

 public:
  ToastBanner(QWidget* content, const QColor& color, QWidget* window);

  QColor color() const { return color_; }
  QWidget* content() const { return content_; }
  // Slides out, then deletes itself.
  void dismiss();
  bool dismissing() const { return dismissing_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void slideTo(int y, bool thenDelete);

  QWidget* content_;
  QColor color_;
  QPropertyAnimation* slide_;
  bool dismissing_ = false;
  int pressY_ = -1;
  int dragStartTop_ = 0;
};

class ToastLayer {
 public:
  // Banners shown before a colour is given take this one (blue, unlike the warnings' deep orange).
  static QColor defaultColor() { return palette::toastDefault; }
  static QColor warningColor() { return palette::toastWarning; }
  static constexpr int kShowMs = 2000;

  // Shows `content` in a new banner over the window of the global context (or the active
  // window); dropped when there is none.
  static ToastBanner* show(QWidget* content, const QColor& color);
  // The banners of `window` not yet dismissed, oldest first (the last one is on top).
  static std::vector<ToastBanner*> banners(const QWidget* window);
  // A message as the shell shows it over a coloured or dimmed ground: plain text, white, centred,
  // wrapped, `size` pixels.
  static QLabel* messageText(const QString& text, qreal size);
};
