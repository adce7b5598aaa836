// The bar under drawer and list pages: a row 48 high whose views are spread apart, the first at
// the start and the last at the end (for example a back button on the left).
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class PageNavigatorSliver : public QWidget {
 public:
  explicit PageNavigatorSliver(const std::vector<QWidget*>& children, QWidget* parent = nullptr);
};
