// The drawer's about page: the maker's channels as one localised rich text, in a scrolling area
// that can always be dragged. Its links go inside the program ("app:") or to the browser.
#pragma once

#include <QtWidgets/QWidget>

class DrawerSubPage;
class QScrollArea;

class PageDrawerAbout : public QWidget {
  Q_OBJECT

 public:
  explicit PageDrawerAbout(QWidget* parent = nullptr);
  QScrollArea* scroll() const { return scroll_; }

 private:
  void rebuild();

  QScrollArea* scroll_;
  DrawerSubPage* frame_;
};
