// A row of fixed-size views that wraps onto further lines at its width (the developer page's
// colour swatches and theme tiles).
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class WrapBox : public QWidget {
 public:
  explicit WrapBox(int width, QWidget* parent = nullptr);
  void add(QWidget* view);
  const std::vector<QWidget*>& views() const { return views_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the views for `width` and returns the height they take.
  int place(int width, bool move) const;

  int width_;
  std::vector<QWidget*> views_;
};
