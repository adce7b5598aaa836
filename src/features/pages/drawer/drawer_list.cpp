#include "features/pages/drawer/drawer_list.h"

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/themed_scroll_bars.h"

DrawerList::DrawerList(RowsBuilder rows, bool reversed, QWidget* parent)
    : QScrollArea(parent), builder_(std::move(rows)), reversed_(reversed), content_(new QWidget()) {
  setObjectName("drawerList");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column_ = new QVBoxLayout(content_);
  kit_detail::flush(column_);
  setWidget(content_);
  ThemedScrollBars::apply(this);
  QScrollBar* bar = verticalScrollBar();
  if (reversed_) {
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
      if (!anchoring_) fromEnd_ = bar->maximum() - value;
    });
    // A new range (rows, window height) keeps the distance from the bottom; the first one starts
    // the list at its bottom.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
      anchoring_ = true;
      bar->setValue(max - fromEnd_);
      anchoring_ = false;
    });
  }
  rebuild();
}

void DrawerList::rebuild() {
  for (QWidget* row : rows_) {
    column_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
  while (QLayoutItem* item = column_->takeAt(0)) delete item;
  rows_ = builder_ ? builder_() : std::vector<QWidget*>();
  if (reversed_) {
    // Rows sit at the bottom when the page is taller than they are.
    column_->addStretch(1);
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) column_->addWidget(*it);
  } else {
    for (QWidget* row : rows_) column_->addWidget(row);
    column_->addStretch(1);
  }
}

#include "moc_drawer_list.cpp"
