/*
 * Keeps registered rows as guarded pointers in a map, so a deleted row reads as null. Scrolling
 * walks up to the nearest scroll area and sets its vertical bar. The deferred form waits one frame
 * through AppOp::postFrame.
 */
#include "features/wiki/pages/detail/indexed_scroll_list.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"

IndexedScrollList::IndexedScrollList(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
  setObjectName("indexedScrollList");
  setAttribute(Qt::WA_TranslucentBackground);
  kit_detail::flush(column_);
}

void IndexedScrollList::addRow(QWidget* row, std::optional<std::int64_t> index) {
  column_->addWidget(row);
  if (index) registerIndex(*index, row);
}

void IndexedScrollList::registerIndex(std::int64_t index, QWidget* view) {
  view->setObjectName(QString::number(index));
  indexed_[index] = view;
}

void IndexedScrollList::addSpace(int height) {
  column_->addSpacing(height);
}

QWidget* IndexedScrollList::viewAt(std::int64_t index) const {
  const auto it = indexed_.find(index);
  // The guarded pointer gives null once the view is deleted, so a stale entry behaves like an
  // index never registered.
  return it == indexed_.end() ? nullptr : it->second.data();
}

bool IndexedScrollList::scrollToIndex(std::int64_t index) {
  QWidget* view = viewAt(index);
  if (view == nullptr) return false;
  QScrollArea* area = nullptr;
  // The search starts at the parent, not the list itself, and stops at the first scroll area
  // found.
  for (QWidget* w = parentWidget(); w != nullptr && area == nullptr; w = w->parentWidget()) {
    area = qobject_cast<QScrollArea*>(w);
  }
  if (area == nullptr || area->widget() == nullptr) return false;
  // Layouts still pending (a group just built) first, so the row's place is final.
  if (QLayout* layout = area->widget()->layout()) layout->activate();
  const QRect rowInContent(view->mapTo(area->widget(), QPoint(0, 0)), view->size());
  QScrollBar* bar = area->verticalScrollBar();
  // Example: a row at y 400, 40 high, in a viewport 300 high has its centre at 419, so the target
  // is 419 − 150 = 269. The clamp stops rows near either end at the scroll limit.
  const int target = rowInContent.center().y() - area->viewport()->height() / 2;
  bar->setValue(std::clamp(target, bar->minimum(), bar->maximum()));
  return true;
}

void IndexedScrollList::scrollToIndexWhenLaidOut(std::int64_t index, std::function<void(bool)> done) {
  AppOp::postFrame(this, [this, index, done = std::move(done)] {
    const bool found = scrollToIndex(index);
    if (done) done(found);
  });
}

QScrollArea* IndexedScrollList::wrap(IndexedScrollList* list) {
  auto* area = new QScrollArea();
  area->setFrameShape(QFrame::NoFrame);
  // Resizable, with the horizontal bar off, so the list always takes the viewport's width and
  // scrolls only vertically.
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(list);
  ThemedScrollBars::apply(area);
  return area;
}

#include "moc_indexed_scroll_list.cpp"
