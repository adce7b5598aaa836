#include "features/wiki/pages/blocks/deferred_column.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/kit/kit_helpers.h"

DeferredColumn::DeferredColumn(std::size_t count, Builder build, std::size_t eager, int sliceMs,
                               QWidget* parent)
    : QWidget(parent),
      layout_(new QVBoxLayout(this)),
      build_(std::move(build)),
      count_(count),
      sliceMs_(sliceMs) {
  setObjectName(QStringLiteral("deferredColumn"));
  kit_detail::flush(layout_);
  buildUpTo(std::min(eager, count_));
  if (complete()) {
    build_ = nullptr;
    return;
  }
  // The timer belongs to the column: a page rebuilt or closed before the end stops it.
  QTimer::singleShot(0, this, &DeferredColumn::buildSlice);
}

void DeferredColumn::buildUpTo(std::size_t end) {
  for (; built_ < end; ++built_) {
    if (QWidget* card = build_(built_)) {
      layout_->addWidget(card);
      // Shown now, not on the next turn: a hidden card has no height in the layout.
      if (isVisible()) card->show();
    }
  }
}

void DeferredColumn::grow() {
  // The boxes above measured the column without the new cards. Tell each that it changed, then
  // give the scrolling page its new height at once: left to the queued layout requests, the
  // column would first squeeze every card into its old height and show that for a frame.
  for (QWidget* up = this; up != nullptr; up = up->parentWidget()) {
    up->updateGeometry();
    auto* area = qobject_cast<QScrollArea*>(up);
    if (area == nullptr) continue;
    QWidget* page = area->widget();
    if (page != nullptr && area->widgetResizable() && page->hasHeightForWidth()) {
      const int width = area->viewport()->width();
      page->resize(width, std::max(area->viewport()->height(), page->heightForWidth(width)));
    }
    return;
  }
}

void DeferredColumn::buildSlice() {
  QElapsedTimer clock;
  clock.start();
  do {
    buildUpTo(built_ + 1);
  } while (!complete() && clock.elapsed() < sliceMs_);
  grow();
  if (!complete()) {
    QTimer::singleShot(0, this, &DeferredColumn::buildSlice);
    return;
  }
  build_ = nullptr;
  Q_EMIT completed();
}

#include "moc_deferred_column.cpp"
