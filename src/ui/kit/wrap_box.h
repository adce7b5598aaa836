// Views of fixed sizes placed left to right, wrapping onto a new line at the box's width (icon
// choices of the filter editors, colour swatches of the developer page). The views keep the sizes
// they were given; the box's height follows its width.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class WrapBox : public QWidget {
 public:
  explicit WrapBox(QWidget* parent = nullptr);
  // Takes the view (as a child) after the others.
  void add(QWidget* view);
  void setViews(const std::vector<QWidget*>& views);
  const std::vector<QWidget*>& views() const { return views_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // All views on one line.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the views for `width` (when `move`) and returns the height they take.
  int place(int width, bool move) const;

  std::vector<QWidget*> views_;
};
