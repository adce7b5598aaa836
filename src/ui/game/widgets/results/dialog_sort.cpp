/*
 * Builds the results page's sort dialog: a centred panel with a title, a close control, a
 * scrolling list with one row per comparator and an ascending check option under it. Every change
 * is written straight into the shared `sorter_`. A tick or a drop then rebuilds all rows from
 * `sorter_->comparators`, and a direction change rebuilds the direction option, which also
 * re-places the panel. Dragging runs through `eventFilter`, installed on each row's handle. A
 * press records the row, a move scrolls near the list's edges, and a release turns the pointer's
 * height into a drop position for `moveRow`. Every way of closing pops the route with ok and the
 * sorter.
 */
#include "ui/game/widgets/results/dialog_sort.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

#include "base/sdk/core/dialog_result.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/game/filters/table_dialog_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"

namespace {

// The sorting dialog: the comparators as draggable rows, the direction at the bottom.
struct SortDialogStyle {
  QSize panel{320, 400};
  QMargins listAt{10, 60, 10, 60};  // the list, from the panel's edges
  QMargins listPadding{10, 0, 10, 0};
  int rowsGap = 1;
  QMargins directionAt{15, 0, 10, 10};  // the direction's box, from the left, right and bottom edges
  // One row: check box and name, the drag handle at its end, on a tinted band.
  int rowHeight = 30;
  QMargins rowPadding{5, 0, 5, 0};
  int rowGap = tok::gapSmall;  // between the name and the handle
  qreal rowRadius = tok::cornerSmall;
  int check = 20;
  int handle = 20;
  int rowMinTextPx = tok::textTiny;
};
constexpr SortDialogStyle kSortDialogStyle{};

// How far from the list's edge a dragged row starts scrolling it, and by how much per move.
constexpr int kScrollZone = 24;
constexpr int kScrollStep = 8;

// An invalid colour, as a shared colour may be when it has not been assigned, falls back to
// `palette::textOnLight`.
QColor orBlack(const QColor& c) {
  return c.isValid() ? c : palette::textOnLight;
}

// The tap area covers only the check box and the name, so a tap there calls `onToggle`. The handle
// sits beside it at the row's end, so pressing the handle to drag never toggles the row.
QWidget* sortRow(const Comparator& comparator, QWidget* handle, std::function<void()> onToggle) {
  const SortDialogStyle& st = kSortDialogStyle;
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(st.rowPadding);
  row->setSpacing(st.rowGap);
  auto* tickAndName = new QWidget;
  auto* left = new QHBoxLayout(tickAndName);
  kit_detail::flush(left);
  auto* check = new SharedCheckBox(comparator.checked);
  check->setObjectName("check");
  // The check box ignores the mouse, so the tap reaches the surrounding `TapArea`.
  check->setAttribute(Qt::WA_TransparentForMouseEvents);
  check->setFixedSize(st.check, st.check);
  left->addWidget(check);
  AutoSizeText::Options options;
  options.style = comparator.checked ? AppTheme::cur().selectedItem : AppTheme::cur().unselectedItem;
  options.minFontSize = st.rowMinTextPx;
  options.maxLines = 1;
  options.alignment = Qt::AlignCenter;
  options.textAlign = TextAlign::center;
  auto* name = new AutoSizeText(QString::fromStdString(comparator.showName()), options);
  name->setObjectName("name");
  left->addWidget(name, 1);
  row->addWidget(new TapArea(tickAndName, std::move(onToggle)), 1);
  row->addWidget(handle);

  BoxDecoration fill;
  QColor tint = SharedColor::contrastColor.isValid() ? SharedColor::contrastColor : palette::textOnDark;
  // Checked rows get twice the tint alpha of unchecked ones: 128 against 64.
  tint.setAlpha(comparator.checked ? 128 : 64);
  fill.fill = tint;
  fill.radii = BoxDecoration::all(st.rowRadius);
  // The holder darkens the row while it is dragged (the row itself stays, keeping the press).
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  kit_detail::noMargins(layout);
  layout->addWidget(new DecoratedBox(content, fill));
  holder->setFixedHeight(st.rowHeight);
  return holder;
}

// The Window colour is always set, but it only shows while auto-fill is on. A drop rebuilds every
// row, so no code clears it afterwards.
void setDragged(QWidget* row, bool dragged) {
  row->setAutoFillBackground(dragged);
  QPalette palette = row->palette();
  palette.setColor(QPalette::Window, palette::sheetPanel);
  row->setPalette(palette);
}

}  // namespace

// The back action closes the dialog like every other way out and reports the event as handled. A
// null sorter is replaced by a default-constructed one.
DialogSort::DialogSort(std::shared_ptr<Sorter> sorter, QWidget* parent)
    : DialogView(
          [this] {
            close();
            return true;
          },
          parent),
      sorter_(sorter ? std::move(sorter) : std::make_shared<Sorter>()) {
  setObjectName("sortDialog");
  panel_ = new DialogPanel(surface());
  panel_->setFixedSize(kSortDialogStyle.panel);
  background_ = SharedImage::imgTableBGPremium();
  background_->setParent(panel_);
  // The background is created first, so it lies under the panel's later children, and it lets
  // clicks through to them.
  background_->setAttribute(Qt::WA_TransparentForMouseEvents);

  title_ = buildDialogTitle(dialogText("loc_common_sorter", "排序器"), panel_);
  // A visible way out: closing keeps what was ticked and sorts, as a tap outside does.
  close_ = buildDialogClose([this] { close(); }, panel_);

  auto* scroll = new QScrollArea(panel_);
  scroll->setObjectName("comparators");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area and its inner widget are transparent, so the panel's background image shows
  // behind the rows.
  scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  ThemedScrollBars::apply(scroll);
  auto* holder = new QWidget;
  listLayout_ = new QVBoxLayout(holder);
  listLayout_->setContentsMargins(kSortDialogStyle.listPadding);
  listLayout_->setSpacing(kSortDialogStyle.rowsGap);
  // The trailing stretch keeps the rows packed at the top. `rebuildRows` inserts each row by index
  // in front of it.
  listLayout_->addStretch(1);
  scroll->setWidget(holder);
  list_ = scroll;

  // `rebuildDirection` ends in `placePanels`, so the panel is laid out once both parts exist.
  rebuildRows();
  rebuildDirection();
}

// Any index outside the handles gives nullptr.
QWidget* DialogSort::handle(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < handles_.size() ? handles_[static_cast<std::size_t>(row)]
                                                                     : nullptr;
}

// `row` is a comparator index, which is also the index each row's toggle captures. An index out of
// range is ignored.
void DialogSort::toggle(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= sorter_->comparators.size()) return;
  Comparator& c = *sorter_->comparators[static_cast<std::size_t>(row)];
  c.checked = !c.checked;
  rebuildRows();
}

void DialogSort::moveRow(int from, int to) {
  // Only negative indices are rejected here; the rest is left to `Sorter::reorder`.
  if (from < 0 || to < 0) return;
  sorter_->reorder(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  rebuildRows();
}

void DialogSort::setAscending(bool ascending) {
  sorter_->ascending = ascending;
  rebuildDirection();
}

void DialogSort::close() {
  // The result carries `sorter_`, the same object the dialog has been editing.
  DialogRoute::pop(this, DialogResult(DialogAction::ok, sorter_));
}

void DialogSort::tapOutside() {
  close();
}

void DialogSort::rebuildRows() {
  // Rows go later: a row's handle may be the widget whose release led here.
  for (QWidget* row : rows_) {
    // Each old row is taken out of the layout and hidden at once, so it neither holds space nor
    // shows before it is deleted.
    listLayout_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  handles_.clear();
  const QColor glyph = orBlack(SharedColor::primaryColor);
  for (std::size_t i = 0; i < sorter_->comparators.size(); ++i) {
    const auto& comparator = sorter_->comparators[i];
    // A null comparator gets no row, but its index still counts for the rows after it.
    if (!comparator) continue;
    auto* handle = new StandardIconView(StandardIcon::dragHandle, kSortDialogStyle.handle, glyph);
    handle->setFixedSize(kSortDialogStyle.handle, kSortDialogStyle.handle);
    handle->setCursor(Qt::OpenHandCursor);
    // Every handle reports to this dialog's `eventFilter`, which finds the handle's row by its
    // position in `handles_`.
    handle->installEventFilter(this);
    const int index = static_cast<int>(i);
    QWidget* row = sortRow(*comparator, handle, [this, index] { toggle(index); });
    // The object name is the comparator index, for lookups by name.
    row->setObjectName(QString::number(index));
    listLayout_->insertWidget(index, row);
    rows_.push_back(row);
    handles_.push_back(handle);
  }
}

void DialogSort::rebuildDirection() {
  // The first call deletes nullptr, which does nothing. The option's callback ignores its argument
  // and flips the stored direction.
  delete direction_;
  direction_ =
      shared_widgets::buildCheckOption(dialogText("loc_qyrn_ascending_sort", "升序"), sorter_->ascending,
                                       [this](bool) { setAscending(!sorter_->ascending); });
  direction_->setObjectName("ascending");
  direction_->setParent(panel_);
  direction_->show();
  placePanels();
}

// The drop position counts the rows whose centre lies above `y`. Take 30-pixel rows with a 1-pixel
// gap: they sit at 0, 31 and 62, with centres 14, 45 and 76. A release at y = 50 gives 2, so the
// dragged row goes in after the second row.
int DialogSort::dropPosition(int y) const {
  int position = 0;
  for (QWidget* row : rows_) {
    if (row->geometry().center().y() < y) ++position;
  }
  return position;
}

bool DialogSort::eventFilter(QObject* watched, QEvent* event) {
  const auto it = std::find(handles_.begin(), handles_.end(), watched);
  if (it == handles_.end()) return DialogView::eventFilter(watched, event);
  // `holderY` maps into the scrolled holder's coordinates. Those are the same coordinates as the
  // rows' geometry, so the scroll offset is already accounted for.
  auto* scroll = static_cast<QScrollArea*>(list_);
  const auto holderY = [scroll](QEvent* e) {
    const QPointF global = static_cast<QMouseEvent*>(e)->globalPosition();
    return scroll->widget()->mapFromGlobal(global.toPoint()).y();
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // A press with another button is not consumed and starts no drag.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      // `handles_` and `rows_` are filled together, so the handle's index is also its row's index.
      dragged_ = static_cast<int>(it - handles_.begin());
      setDragged(rows_[static_cast<std::size_t>(dragged_)], true);
      return true;
    case QEvent::MouseMove: {
      if (dragged_ < 0) return false;
      const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
      const int inView = scroll->viewport()->mapFromGlobal(global.toPoint()).y();
      QScrollBar* bar = scroll->verticalScrollBar();
      // Within 24 pixels of the viewport's top or bottom, each move event scrolls by 8 pixels. The
      // scroll bar clamps the value to its range, and a pointer held still does not scroll.
      if (inView < kScrollZone) bar->setValue(bar->value() - kScrollStep);
      if (inView > scroll->viewport()->height() - kScrollZone) bar->setValue(bar->value() + kScrollStep);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (dragged_ < 0) return false;
      // `dragged_` is reset before `moveRow`, because `moveRow` rebuilds the rows and handles that
      // the index refers to.
      const int from = std::exchange(dragged_, -1);
      moveRow(from, dropPosition(holderY(event)));
      return true;
    }
    default:
      return false;
  }
}

void DialogSort::placePanels() {
  // The panel is centred in the dialog; everything after this is placed in panel coordinates.
  panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
  const int titleTop = st::tableDialog.titleTop;
  const SortDialogStyle& st = kSortDialogStyle;
  const QRect inside = panel_->rect();
  background_->setGeometry(inside);
  title_->setGeometry(0, titleTop, inside.width(), title_->sizeHint().height());
  placeDialogClose(close_, inside.width());
  // With a 320 × 400 panel and margins of 10, 60, 10, 60, the list gets x 10, y 60 and a size of
  // 300 × 280.
  list_->setGeometry(inside.marginsRemoved(st.listAt));
  // The guard covers a layout pass before the direction option has been built.
  if (direction_) {
    const int h = direction_->sizeHint().height();
    const QMargins& at = st.directionAt;
    // The option sits `directionAt.bottom()` above the panel's foot. In a 400-high panel with an
    // option 24 high, it lands at y = 366 and is 320 − 15 − 10 = 295 wide.
    direction_->setGeometry(at.left(), inside.height() - at.bottom() - h,
                            inside.width() - at.left() - at.right(), h);
  }
}

namespace dialog_sort {

void showDialogSorter(std::shared_ptr<Sorter> sorter, std::function<void(std::shared_ptr<Sorter>)> onOk,
                      QWidget* context) {
  AppOp::showDialogWidget(
      new DialogSort(std::move(sorter)),
      [onOk = std::move(onOk)](int action, std::any data) {
        // `onOk` runs only for ok. It also needs the result's data to hold a `shared_ptr<Sorter>`;
        // the pointer form of `any_cast` yields null otherwise.
        if (action != static_cast<int>(DialogAction::ok) || !onOk) return;
        if (const auto* sorter = std::any_cast<std::shared_ptr<Sorter>>(&data)) onOk(*sorter);
      },
      context);
}

}  // namespace dialog_sort

#include "moc_dialog_sort.cpp"
