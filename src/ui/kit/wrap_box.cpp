/*
 * Lays fixed-size child views out in rows. place walks them left to right, starting a new row when
 * the next view would pass the width, and either moves them or only measures the height they need.
 */
#include "ui/kit/wrap_box.h"

#include <algorithm>

WrapBox::WrapBox(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void WrapBox::add(QWidget* view) {
  view->setParent(this);
  views_.push_back(view);
  updateGeometry();
}

void WrapBox::setViews(const std::vector<QWidget*>& views) {
  views_.clear();
  for (QWidget* view : views) add(view);
}

int WrapBox::place(int width, bool move) const {
  int x = 0, y = 0, line = 0;
  for (QWidget* view : views_) {
    const QSize s = view->size();
    // The x > 0 test keeps a view wider than the box on its own row at x = 0, rather than leaving
    // an empty row before it.
    if (x > 0 && x + s.width() > width) {
      x = 0;
      y += line;
      line = 0;
    }
    if (move) view->move(x, y);
    x += s.width();
    line = std::max(line, s.height());
  }
  return y + line;
}

int WrapBox::heightForWidth(int width) const {
  return place(width, false);
}

QSize WrapBox::sizeHint() const {
  int width = 0;
  for (const QWidget* view : views_) width += view->width();
  return {width, place(width, false)};
}

void WrapBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place(width(), true);
}
