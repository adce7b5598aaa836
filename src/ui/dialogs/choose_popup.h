// The bottom popup of AppOp::showChooseDialog: the caller's view slides up from the bottom edge
// over a dimmed window. It closes with a value (ChoosePopup::close from inside the view), or with
// none after a tap outside the view or the back action.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include "ui/shell/overlay_route.h"

class BackButtonOverrider;
class QPropertyAnimation;

class ChoosePopup : public QWidget, public OverlayRoute {
  Q_OBJECT

 public:
  ChoosePopup(QWidget* content, std::shared_ptr<QPromise<std::optional<int>>> promise);
  ~ChoosePopup() override;

  // Closes the popup around `inside` with `value`; false when there is none.
  static bool close(const QWidget* inside, std::optional<int> value);
  static ChoosePopup* of(const QWidget* inside);

  void finish(std::optional<int> value);
  void popRoute() override { finish(std::nullopt); }
  QWidget* content() const { return content_; }
  QPropertyAnimation* slide() const { return slide_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect contentRect() const;

  QWidget* content_;
  BackButtonOverrider* claim_;
  QPropertyAnimation* slide_;
  std::shared_ptr<QPromise<std::optional<int>>> promise_;
  bool done_ = false;
  bool pressed_ = false;
};
