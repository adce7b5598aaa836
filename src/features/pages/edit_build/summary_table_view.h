// One table of the build editor's summary, as wide as its style says: a header of the eight source icons
// (weapon, the five armour parts, talisman, decorations), then one row per entry with its icon,
// name, optional badge and background, its total and its eight cells. A name wider than its cell
// wraps to a second line at the same size (its badges after its last line) and its row grows to
// hold it. Numbers are painted (a cell of 0 stays blank); the icons are the kit's views, placed
// once. A tap on a row with a link follows it.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

#include "domain/pages/edit_build/summary_tables.h"
#include "ui/kit/text_paint.h"

class SummaryTableView : public QWidget {
  Q_OBJECT

 public:
  explicit SummaryTableView(std::vector<edit_build::SummaryRow> rows, QWidget* parent = nullptr);

  const std::vector<edit_build::SummaryRow>& rows() const { return rows_; }
  // The row under a point, or −1.
  int rowAt(QPointF p) const;
  QRectF rowRect(int row) const;
  // Row `row`'s name as painted: its lines ("…" would end a shortened one) and where they lie.
  QStringList shownName(int row) const;
  QRectF nameBox(int row) const;
  // The name cell of row `row` (left of the total), where the name, its icon and badges lie.
  QRectF nameCell(int row) const;
  // What a tap on row `row` does: follows its link, if any.
  void tapRow(int row);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // How a row's name is laid out: its lines in the room its badges leave, and the badges' widths.
  struct NameLayout {
    TextBlock block;
    qreal room = 0;
    qreal badgeWidth = 0;
    qreal bonusWidth = 0;
  };

  QRectF cellRect(int row, int column) const;  // column 0 total, 1-8 the sources
  qreal nameWidth() const;
  NameLayout nameLayout(int row, bool outlines) const;
  void placeIcons();

  std::vector<edit_build::SummaryRow> rows_;
  QFont nameFont_;
  QFont badgeFont_;
  std::vector<int> rowTops_;  // each row's top, then the table's bottom
  int pressed_ = -1;
};
