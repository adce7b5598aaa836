// An opaque tap area around one child: a press and a release inside the box is a tap, wherever in
// the box it lands (children that take no presses themselves pass them up to the area).
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class TapArea : public QWidget {
  Q_OBJECT

 public:
  TapArea(QWidget* child, std::function<void()> onTap, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  // Replaces the child (the old one is deleted).
  void setChild(QWidget* child);
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* child_ = nullptr;
  std::function<void()> onTap_;
  bool pressed_ = false;
};
