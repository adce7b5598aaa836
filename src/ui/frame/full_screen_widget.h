// A build card shown small and tappable (buildHeroCard), and enlarged over the whole window with
// pan and zoom (FullScreenPage). A Qt view lives in one place, so both take a maker of the card
// and build their own.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

#include "ui/shell/overlay_route.h"

class GestureTransformable;

using CardMaker = std::function<QWidget*()>;

// The card enlarged: black at 87 % over the window, the card in a pan-and-zoom view as large as
// the window, turned a quarter clockwise when the window is taller than wide. A tap closes it.
class FullScreenPage : public QWidget, public OverlayRoute {
  Q_OBJECT

 public:
  explicit FullScreenPage(QWidget* card, QWidget* parent = nullptr);

  bool rotated() const { return rotated_; }
  GestureTransformable* viewer() const { return viewer_; }
  QWidget* card() const { return card_; }
  void popRoute() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void rebuildViewer();

  QWidget* card_;
  QWidget* face_ = nullptr;
  GestureTransformable* viewer_ = nullptr;
  bool rotated_ = false;
  bool closing_ = false;
};

namespace full_screen_widget {

// The card with corners rounded at 16 in a margin of 8; a tap opens it full screen.
QWidget* buildHeroCard(QWidget* context, CardMaker card);
// Opens the full-screen page of a new card over the overlay layer of `context`.
FullScreenPage* showFullScreen(QWidget* context, const CardMaker& card);

}  // namespace full_screen_widget
