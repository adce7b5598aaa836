// The scrolling list of a drawer page. Its rows come from a builder, run again at every rebuild
// (refresh-all) while the scroll position stays. A reversed list lays its first row at the bottom,
// right above the page's bottom bar, and keeps its distance from the bottom as rows or the
// window's height change, as a list anchored at its end does.
#pragma once

#include <QtWidgets/QScrollArea>

#include <functional>
#include <vector>

class QVBoxLayout;

class DrawerList : public QScrollArea {
  Q_OBJECT

 public:
  using RowsBuilder = std::function<std::vector<QWidget*>()>;

  DrawerList(RowsBuilder rows, bool reversed, QWidget* parent = nullptr);

  // Builds the rows again; the old ones go after the current event.
  void rebuild();
  // The rows in list order (the first is the bottom one of a reversed list).
  const std::vector<QWidget*>& rows() const { return rows_; }
  bool reversed() const { return reversed_; }

 private:
  RowsBuilder builder_;
  bool reversed_;
  QWidget* content_;
  QVBoxLayout* column_;
  std::vector<QWidget*> rows_;
  int fromEnd_ = 0;  // a reversed list's distance from its bottom
  bool anchoring_ = false;
};
