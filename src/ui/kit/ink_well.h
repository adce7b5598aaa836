// A tappable box with the touch ripple: a press spreads a soft circle from the pointer, a
// release inside the box runs the handler.
#pragma once

#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

#include <functional>

class InkWell : public QWidget {
  Q_OBJECT

 public:
  // `content` fills the box (it may be null for an empty tappable area).
  InkWell(QWidget* content, std::function<void()> onTap, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  void setRippleEnabled(bool enabled) { ripple_ = enabled; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Ripple;
  QWidget* content_;
  Ripple* overlay_;
  std::function<void()> onTap_;
  bool pressed_ = false;
  bool ripple_ = true;
};
