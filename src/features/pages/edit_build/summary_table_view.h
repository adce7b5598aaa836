// One table of the build editor's summary, as wide as its style says: a header of the eight source icons
// (weapon, the five armour parts, talisman, decorations), then one row per entry with its icon,
// name, optional badge and background, its total and its eight cells. Numbers are painted (a cell
// of 0 stays blank); the icons are the kit's views, placed once. A tap on a row with a link
// follows it.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

#include "domain/pages/edit_build/summary_tables.h"

class SummaryTableView : public QWidget {
  Q_OBJECT

 public:
  explicit SummaryTableView(std::vector<edit_build::SummaryRow> rows, QWidget* parent = nullptr);

  const std::vector<edit_build::SummaryRow>& rows() const { return rows_; }
  // The row under a point, or −1.
  int rowAt(QPointF p) const;
  QRectF rowRect(int row) const;
  // What a tap on row `row` does: follows its link, if any.
  void tapRow(int row);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF cellRect(int row, int column) const;  // column 0 total, 1-8 the sources
  qreal nameWidth() const;
  void placeIcons();

  std::vector<edit_build::SummaryRow> rows_;
  int pressed_ = -1;
};
