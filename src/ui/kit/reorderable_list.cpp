#include "ui/kit/reorderable_list.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <vector>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// Rows whose widgets stay built beyond the viewport, above and below: a short scroll finds them
// ready, and a long list never keeps more than a few screens of widgets.
constexpr int kBuildAhead = 2;
constexpr int kKeepAhead = 30;
// The band at the top and bottom of the viewport in which a drag scrolls the list, and how often.
constexpr int kScrollZone = 36;
constexpr int kScrollTickMs = 16;
// The line where a dragged row would land, centred on the boundary between two rows.
constexpr int kDropLine = 2;

}  // namespace

// Rows without data: only their number. A move tells the list's owner, which keeps the data.
class ReorderableListModel : public QAbstractListModel {
 public:
  explicit ReorderableListModel(QObject* parent) : QAbstractListModel(parent) {}

  std::function<void(int from, int to)> moved;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count_;
  }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

  // One row at a time; `destinationChild` counts the rows before the moved one is taken out.
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                const QModelIndex& destinationParent, int destinationChild) override {
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1) return false;
    if (sourceRow < 0 || sourceRow >= count_ || destinationChild < 0 || destinationChild > count_)
      return false;
    // Onto itself or just below itself: nowhere to go (beginMoveRows refuses these too).
    if (destinationChild == sourceRow || destinationChild == sourceRow + 1) return false;
    beginMoveRows(QModelIndex(), sourceRow, sourceRow, QModelIndex(), destinationChild);
    endMoveRows();
    if (moved) moved(sourceRow, destinationChild);
    return true;
  }

  void reset(int count) {
    beginResetModel();
    count_ = std::max(0, count);
    endResetModel();
  }

 private:
  int count_ = 0;
};

namespace {

// Rows are widgets the list places itself: the delegate only sizes them.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(ReorderableList* list, std::function<int(int, int)> rowHeight)
      : QStyledItemDelegate(list), list_(list), rowHeight_(std::move(rowHeight)) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int width = list_->viewport()->width();
    return {width, rowHeight_ ? rowHeight_(index.row(), width) : 0};
  }
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

 private:
  ReorderableList* list_;
  std::function<int(int, int)> rowHeight_;
};

}  // namespace

// Over the rows while a drag is under way: the line where the row will land and the row's copy
// under the pointer. Takes no input.
class ReorderableListGhost : public QWidget {
 public:
  explicit ReorderableListGhost(ReorderableList* list) : QWidget(list->viewport()), list_(list) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!list_->dragging()) return;
    QPainter p(this);
    const int count = list_->rowCount();
    if (count > 0) {
      const int to = list_->dropPosition(list_->dragPosition_);
      const QRect edge = to < count ? list_->visualRect(list_->model()->index(to, 0))
                                    : list_->visualRect(list_->model()->index(count - 1, 0));
      const int y = to < count ? edge.top() : edge.bottom() + 1;
      const int line = kDropLine;
      p.fillRect(QRect(0, y - line / 2, width(), line),
                 kit_detail::validOr(SharedColor::primaryColorActive, palette::activeFallback));
    }
    const QPixmap& copy = list_->dragPixmap_;
    const qreal ratio = copy.devicePixelRatio() > 0 ? copy.devicePixelRatio() : 1;
    const QRect area(0, list_->dragPosition_.y() - list_->grabOffset_, width(),
                     qRound(copy.height() / ratio));
    p.setOpacity(list_->options_.ghostOpacity);
    if (list_->options_.ghostBackground.isValid()) p.fillRect(area, list_->options_.ghostBackground);
    p.drawPixmap(area.topLeft(), copy);
  }

 private:
  ReorderableList* list_;
};

ReorderableList::ReorderableList(Options options, QWidget* parent)
    : QListView(parent), options_(std::move(options)), model_(new ReorderableListModel(this)) {
  model_->moved = [this](int from, int to) {
    if (options_.moved) options_.moved(from, to);
  };
  setModel(model_);
  setItemDelegate(new RowDelegate(this, options_.rowHeight));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setResizeMode(QListView::Adjust);
  setAttribute(Qt::WA_TranslucentBackground);
  setViewportMargins(options_.sidePadding, 0, options_.sidePadding, 0);
  ThemedScrollBars::apply(this);
  ghost_ = new ReorderableListGhost(this);
  scrollTimer_ = new QTimer(this);
  scrollTimer_->setInterval(kScrollTickMs);
  connect(scrollTimer_, &QTimer::timeout, this, [this] { autoScroll(); });
  keys_ = std::make_unique<CardKeys>(this, static_cast<CardKeys::Cards&>(*this));
}

ReorderableList::~ReorderableList() = default;

void ReorderableList::setRowCount(int count, bool keepRows) {
  cancelDrag();
  const int scrolled = verticalScrollBar()->value();
  // The rows' widgets leave with the old rows; with `keepRows` those of items still listed are
  // kept aside by key, to be placed again instead of being built anew.
  std::map<qint64, QPointer<QWidget>> spare;
  for (auto& [row, widget] : rows_) {
    if (!widget) continue;
    if (keepRows && options_.rowKey) {
      spare.emplace(options_.rowKey(row), widget);
    } else {
      discard(widget);
    }
  }
  rows_.clear();
  spare_ = std::move(spare);
  model_->reset(count);
  executeDelayedItemsLayout();
  verticalScrollBar()->setValue(std::min(scrolled, verticalScrollBar()->maximum()));
  buildVisibleRows();
  // Items that left the list, or did not come into view.
  for (auto& [key, widget] : spare_) discard(widget);
  spare_.clear();
}

void ReorderableList::discard(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  widget->deleteLater();
}

int ReorderableList::rowCount() const {
  return model_->rowCount();
}

QWidget* ReorderableList::rowWidget(int row) const {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : it->second.data();
}

int ReorderableList::rowOf(const QWidget* view) const {
  const QWidget* row = view;
  while (row && row->parentWidget() != viewport()) row = row->parentWidget();
  if (row == nullptr) return -1;
  for (const auto& [index, widget] : rows_) {
    if (widget == row) return index;
  }
  return -1;
}

void ReorderableList::buildVisibleRows() {
  if (building_ || !options_.buildRow) return;
  executeDelayedItemsLayout();
  const int count = rowCount();
  if (count == 0) {
    pruneRows(0, -1);
    return;
  }
  building_ = true;
  // Rows lie top to bottom: the first whose bottom is inside the viewport, the last whose top is.
  const int height = viewport()->height();
  const auto rectOf = [this](int row) { return visualRect(model_->index(row, 0)); };
  int lo = 0, hi = count - 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (rectOf(mid).bottom() < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  const int first = lo;
  hi = count - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (rectOf(mid).top() < height) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  const int last = std::max(first, lo);
  const int from = std::max(0, first - kBuildAhead);
  const int to = std::min(count - 1, last + kBuildAhead);
  pruneRows(from - kKeepAhead, to + kKeepAhead);
  const int width = viewport()->width();
  for (int row = from; row <= to; ++row) {
    QPointer<QWidget>& slot = rows_[row];
    if (!slot && options_.rowKey) {
      const auto spare = spare_.find(options_.rowKey(row));
      if (spare != spare_.end()) {
        slot = spare->second;
        spare_.erase(spare);
      }
    }
    if (!slot) {
      slot = options_.buildRow(row);
      if (!slot) {
        rows_.erase(row);
        continue;
      }
      slot->setParent(viewport());
    }
    const QRect rect = rectOf(row);
    slot->setGeometry(0, rect.y(), width, rect.height());
    if (!slot->isVisible()) slot->show();
  }
  // Rows built earlier stay where the layout puts them now.
  for (auto& [row, widget] : rows_) {
    if (!widget || (row >= from && row <= to)) continue;
    const QRect rect = rectOf(row);
    widget->setGeometry(0, rect.y(), width, rect.height());
  }
  ghost_->raise();
  building_ = false;
  if (keys_) keys_->placeMark();
}

std::optional<int> ReorderableList::itemAfterKey(int row, int key) const {
  const int to = row + (key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1);
  if (to < 0 || to >= rowCount()) return std::nullopt;
  return to;
}

void ReorderableList::showItem(int row) {
  scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
  buildVisibleRows();
}

bool ReorderableList::focusNextPrevChild(bool next) {
  return keys_->focusNextPrevChild(next, [this](bool n) { return QListView::focusNextPrevChild(n); });
}

void ReorderableList::pruneRows(int first, int last) {
  for (auto it = rows_.begin(); it != rows_.end();) {
    const bool keep = it->second && ((it->first >= first && it->first <= last) || it->first == dragRow_);
    if (keep) {
      ++it;
      continue;
    }
    discard(it->second);
    it = rows_.erase(it);
  }
}

void ReorderableList::updateGeometries() {
  QListView::updateGeometries();
  // After every layout: rows that came into view get their widgets.
  if (!building_) QTimer::singleShot(0, this, [this] { buildVisibleRows(); });
}

void ReorderableList::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  buildVisibleRows();
  if (dragging()) ghost_->update();
}

void ReorderableList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  ghost_->setGeometry(viewport()->rect());
}

void ReorderableList::beginDrag(int row, QPoint position) {
  if (row < 0 || row >= rowCount()) return;
  dragRow_ = row;
  dragPosition_ = position;
  grabOffset_ = position.y() - visualRect(model_->index(row, 0)).top();
  QWidget* widget = rowWidget(row);
  dragPixmap_ = widget ? widget->grab() : QPixmap();
  ghost_->setGeometry(viewport()->rect());
  ghost_->show();
  ghost_->raise();
  ghost_->update();
  scrollTimer_->start();
}

void ReorderableList::dragTo(QPoint position) {
  if (!dragging()) return;
  dragPosition_ = position;
  ghost_->update();
}

void ReorderableList::endDrag(QPoint position) {
  if (!dragging()) return;
  const int from = dragRow_;
  const int to = dropPosition(position);
  cancelDrag();
  // A drop that moves nothing is refused by the model.
  model_->moveRow(QModelIndex(), from, QModelIndex(), to);
}

void ReorderableList::cancelDrag() {
  if (!dragging()) return;
  dragRow_ = -1;
  dragPixmap_ = QPixmap();
  scrollTimer_->stop();
  ghost_->hide();
}

int ReorderableList::dropPosition(QPoint position) const {
  // The first row whose middle lies below the pointer; after the last row when there is none.
  int lo = 0, hi = rowCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (visualRect(model_->index(mid, 0)).center().y() < position.y()) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

void ReorderableList::autoScroll() {
  if (!dragging()) {
    scrollTimer_->stop();
    return;
  }
  const int y = dragPosition_.y();
  const int height = viewport()->height();
  int step = 0;
  if (y < kScrollZone) {
    step = -((kScrollZone - y) / 3 + 1);
  } else if (y > height - kScrollZone) {
    step = (y - (height - kScrollZone)) / 3 + 1;
  }
  if (step == 0) return;
  QScrollBar* bar = verticalScrollBar();
  const int before = bar->value();
  bar->setValue(before + step);
  if (bar->value() != before) ghost_->update();
}

// --- DragHandle ---------------------------------------------------------------------------------

DragHandle::DragHandle(const QColor& color, int size, QWidget* parent) : QWidget(parent), color_(color) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::OpenHandCursor);
}

void DragHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintStandardIcon(p, QRectF(rect()), StandardIcon::dragHandle, color_);
}

ReorderableList* DragHandle::list() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* l = qobject_cast<ReorderableList*>(w)) return l;
  }
  return nullptr;
}

QPoint DragHandle::inViewport(const QMouseEvent* event) const {
  return list_ ? list_->viewport()->mapFromGlobal(event->globalPosition().toPoint()) : QPoint();
}

void DragHandle::mousePressEvent(QMouseEvent* event) {
  list_ = list();
  if (!list_ || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = list_->rowOf(this);
  if (index < 0) {
    event->ignore();
    return;
  }
  setCursor(Qt::ClosedHandCursor);
  list_->beginDrag(index, inViewport(event));
  event->accept();
}

void DragHandle::mouseMoveEvent(QMouseEvent* event) {
  if (list_ && list_->dragging()) list_->dragTo(inViewport(event));
  event->accept();
}

void DragHandle::mouseReleaseEvent(QMouseEvent* event) {
  setCursor(Qt::OpenHandCursor);
  if (list_ && list_->dragging()) list_->endDrag(inViewport(event));
  event->accept();
}

#include "moc_reorderable_list.cpp"
