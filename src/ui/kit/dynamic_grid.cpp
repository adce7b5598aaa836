/*
 * Lays out child views in a grid whose column count follows the width, either as a fixed table of
 * given views or as a scrolling list that builds only the lines near the viewport. Every layout
 * goes through relayout, which asks GridCells for the column count and then runs layoutFixed or
 * layoutScrolling. The scrolling list keeps its position as an anchor line plus an offset.
 * ensureLine builds and measures lines, placeLine positions them, and syncScrollBar turns the
 * anchor into a scroll bar value; scrollContentsBy turns it back. The inLayout_ and layoutPending_
 * flags make nested layout requests run after the current one finishes. Cells of dropped lines are
 * hidden and deleted in one queued batch, except keyed cells, which are reused across an owner
 * refresh.
 */
#include "ui/kit/dynamic_grid.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Scroll bar arrow step; a wheel notch moves three of them.
constexpr int kSingleStep = 20;

}  // namespace

// The children are reparented to the viewport so that their geometry is in viewport coordinates. A
// null entry still takes a slot but never gets geometry.
DynamicGrid::DynamicGrid(const QList<QWidget*>& children, double width, Qt::Orientation axis, QWidget* parent)
    : QAbstractScrollArea(parent),
      cells_(GridCells::fixed(static_cast<int>(children.size()), width)),
      axis_(axis),
      fixedChildren_(children) {
  init();
  for (QWidget* child : fixedChildren_) {
    if (child) child->setParent(viewport());
  }
}

DynamicGrid::DynamicGrid(int itemCount, CellBuilder builder, const Options& options, QWidget* parent)
    : QAbstractScrollArea(parent),
      cells_(GridCells::items(itemCount, options.width)),
      axis_(options.axis),
      intrinsic_(options.intrinsic),
      builder_(std::move(builder)),
      cellKey_(options.cellKey) {
  // The controller's current index is read now into pendingIndex_; the first relayout turns it
  // into the opening anchor.
  follow(options.controller);
  init();
}

DynamicGrid::DynamicGrid(std::vector<GridCells::Group> groups, CellBuilder builder, const Options& options,
                         QWidget* parent)
    : QAbstractScrollArea(parent),
      cells_(GridCells::grouped(std::move(groups), options.width)),
      axis_(options.axis),
      intrinsic_(options.intrinsic),
      builder_(std::move(builder)),
      cellKey_(options.cellKey) {
  follow(options.controller);
  init();
}

DynamicGrid::~DynamicGrid() = default;

void DynamicGrid::follow(DynamicGridController* controller) {
  // A null controller means no opening cell and no later jumps. The subscription is held in
  // controllerSubscription_, and each change that carries an index scrolls the list.
  if (!controller) return;
  pendingIndex_ = controller->index;
  controllerSubscription_ = controller->changed.controller().listen([this, controller] {
    if (controller->index) scrollToCell(*controller->index);
  });
}

void DynamicGrid::scrollToCell(int code) {
  // Fixed tables do not scroll, so they ignore this call. Before the first layout, lines cannot be
  // built yet, so only the opening cell is remembered.
  if (cells_.isFixed()) return;
  if (!laidOut_) {
    pendingIndex_ = code;
    return;
  }
  const int line = cells_.lineOf(code);
  // A code that lies on no line leaves the position unchanged.
  if (line < 0) return;
  anchorRow_ = line;
  anchorDelta_ = 0;
  // Inside a running layout, only a pass is requested. The relayout loop, or the caller that set
  // inLayout_, runs it once the current layout is done.
  if (inLayout_) {
    layoutPending_ = true;
    return;
  }
  inLayout_ = true;
  layoutScrolling();
  inLayout_ = false;
  if (layoutPending_) relayout();
}

void DynamicGrid::init() {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Only a scrolling list gets a scroll bar, and only on its scrolling axis; a fixed table never
  // shows one.
  const bool scrolls = !cells_.isFixed();
  setVerticalScrollBarPolicy(scrolls && vertical() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(scrolls && !vertical() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(kSingleStep);
  horizontalScrollBar()->setSingleStep(kSingleStep);
  initKeys();
}

void DynamicGrid::initKeys() {
  // A fixed table's cards keep their own Tab stops, in the page's order.
  if (cells_.isFixed()) {
    setFocusPolicy(Qt::NoFocus);
    return;
  }
  // The grid gives itself to CardKeys as its Cards interface. keys_ is declared last, so it is
  // destroyed before the state it reads.
  keys_ = std::make_unique<CardKeys>(this, static_cast<CardKeys::Cards&>(*this));
}

bool DynamicGrid::focusNextPrevChild(bool next) {
  if (!keys_) return QAbstractScrollArea::focusNextPrevChild(next);
  // CardKeys decides where Tab goes and falls back to the base class through the lambda.
  return keys_->focusNextPrevChild(next, [this](bool n) { return QAbstractScrollArea::focusNextPrevChild(n); });
}

double DynamicGrid::columnExtent() const {
  // contentsRect covers the whole widget inside the frame, not the viewport, so a scroll bar that
  // appears or disappears cannot change the column count.
  return crossOf(contentsRect().size());
}

int DynamicGrid::cellMainExtent(QWidget* w, Qt::Orientation axis, int cross) {
  // Vertically, the height comes from heightForWidth at the cell's own width when the cell
  // supports it, otherwise from its size hint. Horizontally only the size hint is used. The inner
  // max keeps the clamp bounds ordered when the maximum is below the minimum, and the result is
  // never negative.
  if (axis == Qt::Vertical) {
    int h = w->hasHeightForWidth() ? w->heightForWidth(cross) : -1;
    if (h < 0) h = w->sizeHint().height();
    return std::max(0, std::clamp(h, w->minimumHeight(), std::max(w->minimumHeight(), w->maximumHeight())));
  }
  const int wd = w->sizeHint().width();
  return std::max(0, std::clamp(wd, w->minimumWidth(), std::max(w->minimumWidth(), w->maximumWidth())));
}

void DynamicGrid::measureLine(Line& line, int cross) const {
  // Headers keep their own extent (up to the whole line); items and fillers share what is left.
  const auto headerCross = [&](const Cell& c) {
    if (!c.widget) return 0;
    const int max = vertical() ? c.widget->maximumWidth() : c.widget->maximumHeight();
    return std::min(cross, max);
  };
  int fixed = 0;
  int expanded = 0;
  for (const Cell& c : line.cells) {
    if (GridCells::isHeader(c.code)) {
      fixed += headerCross(c);
    } else if (c.code >= GridCells::kFiller) {
      ++expanded;
    }
  }
  // With no items or fillers, the share is 0. If the headers take more than the cross extent, the
  // remainder is clamped to 0 instead of going negative.
  const double share = expanded ? std::max(0, cross - fixed) / double(expanded) : 0.0;
  double pos = 0;
  line.extent = 0;
  for (Cell& c : line.cells) {
    double size = 0;
    if (GridCells::isHeader(c.code)) {
      size = headerCross(c);
    } else if (c.code >= GridCells::kFiller) {
      size = share;
    }
    // Positions are rounded from the running sum, not from each size, so the cells tile without
    // gaps. Example: cross 301 with three items gives share 100.33, spans 0–100, 100–201 and
    // 201–301, and sizes 100, 101 and 100.
    c.crossPos = static_cast<int>(std::lround(pos));
    c.crossSize = static_cast<int>(std::lround(pos + size)) - c.crossPos;
    pos += size;
    // The main extent is measured at the rounded cross size the cell will really get. The line's
    // extent is its largest cell's extent.
    c.mainSize = c.widget ? cellMainExtent(c.widget, axis_, c.crossSize) : 0;
    line.extent = std::max(line.extent, c.mainSize);
  }
}

void DynamicGrid::placeLine(Line& line, int mainPos) {
  for (Cell& c : line.cells) {
    if (!c.widget) continue;
    // With intrinsic_, item cells stretch to the line's extent. Headers, and all cells otherwise,
    // keep their own extent, placed at the line's start.
    const int main = intrinsic_ && GridCells::isItem(c.code) ? line.extent : c.mainSize;
    const QRect r = vertical() ? QRect(c.crossPos, mainPos, c.crossSize, main)
                               : QRect(mainPos, c.crossPos, main, c.crossSize);
    c.widget->setGeometry(r);
    // A widget given a new parent stays hidden until shown, so a built or reused cell first
    // becomes visible here, once it has geometry.
    if (c.widget->isHidden()) c.widget->show();
  }
}

// ---- fixed table -------------------------------------------------------------------------------

void DynamicGrid::layoutFixed() {
  // Lines are stacked from 0 with no scroll offset. Slots past the last child become fillers, so a
  // short last line keeps the column widths of the full lines.
  const int cross = crossOf(viewport()->size());
  const int columns = cells_.columns();
  int pos = 0;
  for (int r = 0; r < cells_.rows(); ++r) {
    Line line;
    for (int j = 0; j < columns; ++j) {
      const int i = r * columns + j;
      Cell c;
      c.code = i < fixedChildren_.size() ? i : GridCells::kFiller;
      c.widget = i < fixedChildren_.size() ? fixedChildren_[i] : nullptr;
      line.cells.push_back(c);
    }
    measureLine(line, cross);
    placeLine(line, pos);
    pos += line.extent;
  }
}

bool DynamicGrid::hasHeightForWidth() const {
  return cells_.isFixed() && vertical();
}

int DynamicGrid::heightForWidth(int width) const {
  if (!hasHeightForWidth()) return -1;
  // The columns are computed for the asked width rather than taken from cells_, because the
  // owner's layout asks about widths that have not been applied yet. Lines are only measured,
  // never placed. Example: 5 children in 2 columns give lines {0,1}, {2,3} and {4, filler}.
  const int columns = GridCells::columnsFor(width, cells_.width());
  const int n = static_cast<int>(fixedChildren_.size());
  int total = 0;
  for (int first = 0; first < n; first += columns) {
    Line line;
    for (int j = 0; j < columns; ++j) {
      Cell c;
      c.code = first + j < n ? first + j : GridCells::kFiller;
      c.widget = first + j < n ? fixedChildren_[first + j] : nullptr;
      line.cells.push_back(c);
    }
    measureLine(line, width);
    total += line.extent;
  }
  return total;
}

QSize DynamicGrid::sizeHint() const {
  // The nominal extent is the cell width rounded up.
  const int nominal = static_cast<int>(std::ceil(cells_.width()));
  if (cells_.isFixed()) {
    if (vertical()) {
      // Never measure at less than one nominal cell, so the height is measured for at least one
      // column.
      const int w = std::max(width(), nominal);
      return {nominal, heightForWidth(w)};
    }
    // A horizontal table: lines are columns as wide as their widest cell.
    const int h = std::max(height(), nominal);
    const int columns = GridCells::columnsFor(h, cells_.width());
    const int n = static_cast<int>(fixedChildren_.size());
    int total = 0;
    for (int first = 0; first < n; first += columns) {
      Line line;
      for (int j = 0; j < columns; ++j) {
        Cell c;
        c.code = first + j < n ? first + j : GridCells::kFiller;
        c.widget = first + j < n ? fixedChildren_[first + j] : nullptr;
        line.cells.push_back(c);
      }
      measureLine(line, h);
      total += line.extent;
    }
    return {total, nominal};
  }
  // The scrolling list shrink-wraps its content as far as it is known.
  const double total = laidOut_ ? totalExtent() : 0;
  // Before the first layout the main extent is 0; afterwards it is the estimated total, capped at
  // QWIDGETSIZE_MAX.
  const int main = static_cast<int>(std::min<double>(std::ceil(total), QWIDGETSIZE_MAX));
  return vertical() ? QSize(nominal, main) : QSize(main, nominal);
}

QSize DynamicGrid::minimumSizeHint() const {
  // A vertical fixed table reports a minimum width of 1 and no minimum height; every other mode
  // reports no minimum.
  if (cells_.isFixed() && vertical()) return {1, 0};
  return {0, 0};
}

// ---- scrolling list ----------------------------------------------------------------------------

double DynamicGrid::averageExtent() const {
  // When nothing is measured (for example right after clearMeasurements), the estimate is the last
  // known average, 32 at the start, rather than 0.
  return measuredCount_ ? double(measuredSum_) / measuredCount_ : lastAverage_;
}

int DynamicGrid::extentOf(int row) const {
  const int m = measured_[row];
  // An unmeasured row counts as the rounded average.
  return m >= 0 ? m : static_cast<int>(std::lround(averageExtent()));
}

// Cost is linear in the row. Example: rows measured 40, unmeasured and 60, with an average of 50,
// give offsetOf(3) = 40 + 60 + 50 = 150.
double DynamicGrid::offsetOf(int row) const {
  double sum = 0;
  int unmeasured = 0;
  for (int r = 0; r < row; ++r) {
    if (measured_[r] >= 0) {
      sum += measured_[r];
    } else {
      ++unmeasured;
    }
  }
  return sum + unmeasured * averageExtent();
}

double DynamicGrid::totalExtent() const {
  // Uses the same estimate as offsetOf, so the scroll bar range and value agree.
  return measuredSum_ + (cells_.rows() - measuredCount_) * averageExtent();
}

int DynamicGrid::firstCodeOfRow(int row) const {
  // Rows outside the list give kFiller.
  if (row < 0 || row >= cells_.rows()) return GridCells::kFiller;
  return cells_.line(row).front();
}

void DynamicGrid::setMeasured(int row, int extent) {
  // Keeps measuredSum_ and measuredCount_ equal to the sum and count of all non-negative entries.
  // An extent of -1 marks the row unmeasured again.
  if (measured_[row] >= 0) {
    measuredSum_ -= measured_[row];
    --measuredCount_;
  }
  measured_[row] = extent;
  if (extent >= 0) {
    measuredSum_ += extent;
    ++measuredCount_;
  }
  // lastAverage_ is only updated while something is measured, so it outlives clearMeasurements.
  if (measuredCount_) lastAverage_ = double(measuredSum_) / measuredCount_;
}

void DynamicGrid::clearMeasurements() {
  // Also resizes measured_ to the current row count; lastAverage_ is kept on purpose.
  measured_.assign(cells_.rows(), -1);
  measuredSum_ = 0;
  measuredCount_ = 0;
}

// Returns the built line if there is one; otherwise builds it, measures it at lineCross_ and
// records its extent. layoutScrolling sets lineCross_ before any call.
DynamicGrid::Line& DynamicGrid::ensureLine(int row) {
  auto it = lines_.find(row);
  if (it != lines_.end()) return it->second;
  Line line;
  for (int code : cells_.line(row)) {
    // Placeholders take no slot in a built line. Fillers get no widget but still take a share of
    // the width.
    if (code == GridCells::kPlaceholder) continue;
    Cell c;
    c.code = code;
    if (code != GridCells::kFiller && builder_) {
      if (cellKey_) c.key = cellKey_(code);
      // A cell kept from before the refresh under the same key is reused; otherwise the builder
      // makes a new one, and the grid owns either.
      c.widget = takeReusable(c.key);
      if (!c.widget) c.widget = builder_(code);
      if (c.widget && c.widget->parentWidget() != viewport()) c.widget->setParent(viewport());
    }
    line.cells.push_back(c);
  }
  measureLine(line, lineCross_);
  setMeasured(row, line.extent);
  return lines_.emplace(row, std::move(line)).first->second;
}

void DynamicGrid::destroyLine(Line& line) {
  for (Cell& c : line.cells) {
    if (!c.widget) continue;
    // The cell is hidden at once but deleted later, and the line no longer points at it.
    c.widget->hide();
    graveyard_.emplace_back(c.widget);
    c.widget = nullptr;
  }
  buryLater();
}

void DynamicGrid::buryLater() {
  // Deferred, since a cell may go from inside its own event handler (a tap that refreshes the grid),
  // and in one batch: a deleteLater per cell would make every deletion scan a long posted-event queue.
  if (!graveyard_.empty() && !burialPosted_) {
    burialPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          burialPosted_ = false;
          // The batch is moved out first, so cells buried while these deletions run go into a
          // fresh graveyard and a new posting. QPointer skips widgets that were already deleted
          // elsewhere.
          const auto dead = std::move(graveyard_);
          graveyard_.clear();
          for (const QPointer<QWidget>& w : dead) delete w.data();
        },
        Qt::QueuedConnection);
  }
}

void DynamicGrid::keepKeyedCells() {
  // Must run before destroyAllLines: cells moved to reusable_ are taken out of their lines, so
  // destroyLine leaves them alone.
  if (!cellKey_) return;
  // They stay where they are, shown, until the layout that follows places or drops them.
  for (auto& [row, line] : lines_) {
    for (Cell& c : line.cells) {
      if (!c.widget || !c.key) continue;
      // With a repeated key, the first cell is kept. The later one stays in its line and is buried
      // with it.
      if (!reusable_.emplace(*c.key, c.widget).second) continue;  // a repeated key: destroyed
      c.widget = nullptr;
    }
  }
}

QWidget* DynamicGrid::takeReusable(const std::optional<std::int64_t>& key) {
  if (!key || reusable_.empty()) return nullptr;
  const auto it = reusable_.find(*key);
  if (it == reusable_.end()) return nullptr;
  // The kept widget may have been deleted meanwhile; its QPointer is then null, and the caller
  // builds a new cell.
  QWidget* cell = it->second.data();
  reusable_.erase(it);
  return cell;
}

void DynamicGrid::releaseReusable() {
  // Kept cells that no line took again are hidden and buried like dropped lines.
  for (auto& [key, cell] : reusable_) {
    if (!cell) continue;
    cell->hide();
    graveyard_.emplace_back(cell.data());
  }
  reusable_.clear();
  buryLater();
}

void DynamicGrid::destroyAllLines() {
  for (auto& [row, line] : lines_) destroyLine(line);
  lines_.clear();
}

void DynamicGrid::layoutScrolling() {
  const int rows = cells_.rows();
  const int view = mainOf(viewport()->size());
  const int cross = crossOf(viewport()->size());
  // A changed row count without a rebuild makes the per-row measurements meaningless, so they are
  // all dropped.
  if (static_cast<int>(measured_.size()) != rows) clearMeasurements();
  if (cross != lineCross_) {
    // Heights follow widths: measure the built lines again, forget the others.
    lineCross_ = cross;
    clearMeasurements();
    for (auto& [row, line] : lines_) {
      measureLine(line, cross);
      setMeasured(row, line.extent);
    }
  }
  if (rows == 0) {
    destroyAllLines();
    anchorRow_ = 0;
    anchorDelta_ = 0;
    syncScrollBar();
    if (keys_) keys_->placeMark();
    return;
  }

  anchorRow_ = std::clamp(anchorRow_, 0, rows - 1);
  anchorDelta_ = std::max(anchorDelta_, 0.0);
  // The anchor line must reach into the viewport; move past lines that turned out shorter.
  while (anchorDelta_ >= ensureLine(anchorRow_).extent && anchorRow_ + 1 < rows && anchorDelta_ > 0) {
    anchorDelta_ -= lines_.at(anchorRow_).extent;
    ++anchorRow_;
  }
  // Fill the viewport forward from the anchor.
  double end = -anchorDelta_;
  int row = anchorRow_;
  while (row < rows && end < view) end += ensureLine(row++).extent;
  const int lastVisible = row - 1;
  // Past the end of the content: pull it back so the last line ends at the trailing edge.
  if (end < view && (anchorRow_ > 0 || anchorDelta_ > 0)) {
    // Example: view 400 with lines ending at 300 moves the anchor back by 100, stepping to earlier
    // lines while the offset is negative. A content shorter than the view ends with the anchor at
    // row 0, offset 0.
    anchorDelta_ -= view - end;
    while (anchorDelta_ < 0 && anchorRow_ > 0) anchorDelta_ += ensureLine(--anchorRow_).extent;
    anchorDelta_ = std::max(anchorDelta_, 0.0);
  }
  // One more line on each side, so a small scroll never shows an unbuilt line.
  const int keepFirst = std::max(0, anchorRow_ - 1);
  const int keepLast = std::min(rows - 1, lastVisible + 1);
  ensureLine(keepFirst);
  ensureLine(keepLast);
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (it->first < keepFirst || it->first > keepLast) {
      destroyLine(it->second);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  // Place the lines from the anchor outward.
  const int anchorPos = static_cast<int>(std::lround(-anchorDelta_));
  int pos = anchorPos;
  for (int r = anchorRow_; r <= keepLast; ++r) {
    Line& line = lines_.at(r);
    placeLine(line, pos);
    pos += line.extent;
  }
  pos = anchorPos;
  for (int r = anchorRow_ - 1; r >= keepFirst; --r) {
    Line& line = lines_.at(r);
    pos -= line.extent;
    placeLine(line, pos);
  }
  syncScrollBar();
  if (keys_) keys_->placeMark();
}

void DynamicGrid::syncScrollBar() {
  QScrollBar* bar = vertical() ? verticalScrollBar() : horizontalScrollBar();
  const int view = mainOf(viewport()->size());
  const double total = totalExtent();
  const double value = cells_.rows() ? offsetOf(anchorRow_) + anchorDelta_ : 0;
  // syncing_ stops scrollContentsBy from turning the grid's own update back into a new anchor.
  syncing_ = true;
  // The range is the estimated total minus the view, never negative; the page step is at least 1.
  bar->setRange(0, std::max(0, static_cast<int>(std::lround(total)) - view));
  bar->setPageStep(std::max(1, view));
  bar->setValue(static_cast<int>(std::lround(value)));
  syncing_ = false;
  // Shrink-wrapping: tell the owner's layout when a short content's extent changed.
  if (total != lastTotal_ && (total < view || lastTotal_ < view)) updateGeometry();
  lastTotal_ = total;
}

void DynamicGrid::relayout() {
  // A nested request only marks a pass as pending; the loop below, or the caller that holds
  // inLayout_, runs it.
  if (inLayout_) {
    layoutPending_ = true;
    return;
  }
  inLayout_ = true;
  // A few passes at most: a pass can change the scroll bar's visibility and so the viewport.
  for (int pass = 0; pass < 3; ++pass) {
    layoutPending_ = false;
    const int oldColumns = cells_.columns();
    const bool hadCells = laidOut_ && !cells_.isFixed() && cells_.rows() > 0;
    // The leading cell is read before prepareIndices, so a column change can find its new line
    // afterwards.
    const int anchorCode = hadCells ? firstCodeOfRow(anchorRow_) : GridCells::kFiller;
    cells_.prepareIndices(columnExtent());
    if (cells_.isFixed()) {
      layoutFixed();
    } else {
      // The first layout turns pendingIndex_ into the anchor and then forgets it.
      if (!laidOut_) {
        if (pendingIndex_) {
          const int line = cells_.lineOf(*pendingIndex_);
          if (line >= 0) {
            anchorRow_ = line;
            anchorDelta_ = 0;
          }
        }
        pendingIndex_.reset();
      } else if (cells_.columns() != oldColumns) {
        // A reflow: every line changes, keep the cell that led the view at the leading edge.
        destroyAllLines();
        lineCross_ = -1;
        const int line = hadCells ? cells_.lineOf(anchorCode) : -1;
        if (line >= 0) anchorRow_ = line;
        anchorDelta_ = 0;
      }
      // Set before layoutScrolling, so that scrollToCell calls made from inside it act instead of
      // being remembered for later.
      laidOut_ = true;
      layoutScrolling();
    }
    laidOut_ = true;
    if (!layoutPending_) break;
  }
  inLayout_ = false;
  // Kept cells that the refreshed list does not show now are not kept for later.
  if (!reusable_.empty()) releaseReusable();
}

void DynamicGrid::rebuildCells() {
  if (!laidOut_) return;  // the first layout builds them
  // Order matters: keyed cells are kept before the lines are buried. lineCross_ = -1 forces
  // layoutScrolling to measure again. The anchor is left as it is, so the position stays, clamped
  // to the new rows.
  keepKeyedCells();
  destroyAllLines();
  lineCross_ = -1;
  relayout();
}

void DynamicGrid::setItemCount(int itemCount) {
  cells_.setItemCount(itemCount);
  rebuildCells();
}

void DynamicGrid::appendItems(int itemCount) {
  const int before = cells_.itemCount();
  // This path covers only a laid-out plain item list that grew. Anything else rebuilds fully,
  // including a shrink.
  if (!laidOut_ || !cells_.isItemList() || itemCount < before) return setItemCount(itemCount);
  if (itemCount == before) return;
  const int columns = std::max(1, cells_.columns());
  if (before % columns != 0) {
    // The old last line had fillers where the new cells go.
    const int lastRow = (before - 1) / columns;
    if (auto it = lines_.find(lastRow); it != lines_.end()) {
      destroyLine(it->second);
      lines_.erase(it);
    }
    if (lastRow < static_cast<int>(measured_.size())) setMeasured(lastRow, -1);
  }
  cells_.setItemCount(itemCount);
  cells_.prepareIndices(columnExtent());
  // The measured lines keep their extents; the new ones count at the average until built.
  measured_.resize(static_cast<std::size_t>(cells_.rows()), -1);
  relayout();
}

void DynamicGrid::setGroups(std::vector<GridCells::Group> groups) {
  cells_.setGroups(std::move(groups));
  rebuildCells();
}

void DynamicGrid::setCellWidth(double width) {
  // Only an exactly equal width skips the rebuild.
  if (width == cells_.width()) return;
  cells_.setWidth(width);
  rebuildCells();
}

void DynamicGrid::refresh() {
  rebuildCells();
}

void DynamicGrid::refreshFrom(const DynamicGrid& fresh) {
  if (&fresh == this) return;
  cells_ = fresh.cells_;
  builder_ = fresh.builder_;
  cellKey_ = fresh.cellKey_;
  intrinsic_ = fresh.intrinsic_;
  // Before the first layout only the opening cell is taken; the first layout builds the cells.
  if (!laidOut_) {
    pendingIndex_ = fresh.pendingIndex_;
    return;  // the first layout builds the cells
  }
  keepKeyedCells();
  destroyAllLines();
  lineCross_ = -1;
  // Open where `fresh` would: its opening cell's line, else the first line.
  cells_.prepareIndices(columnExtent());
  const int line = fresh.pendingIndex_ ? cells_.lineOf(*fresh.pendingIndex_) : -1;
  anchorRow_ = std::max(line, 0);
  anchorDelta_ = 0;
  relayout();
}

void DynamicGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void DynamicGrid::scrollContentsBy(int, int) {
  // Ignores scroll bar changes made by the grid itself. dx and dy are not used: layoutScrolling
  // places every cell from the anchor.
  if (syncing_ || cells_.isFixed() || inLayout_) return;
  const QScrollBar* bar = vertical() ? verticalScrollBar() : horizontalScrollBar();
  const double value = bar->value();
  const int rows = cells_.rows();
  double start = 0;
  int row = 0;
  // Walks rows with the same estimates as offsetOf, so the value maps back to the anchor
  // syncScrollBar came from. Example: extents 40 and 60 with value 70 give row 1 and offset 30.
  // Values past the end fall on the last row.
  for (; row < rows; ++row) {
    const double e = measured_[row] >= 0 ? measured_[row] : averageExtent();
    if (start + e > value || row == rows - 1) break;
    start += e;
  }
  anchorRow_ = row;
  anchorDelta_ = value - start;
  inLayout_ = true;
  layoutScrolling();
  inLayout_ = false;
  if (layoutPending_) relayout();
}

bool DynamicGrid::viewportEvent(QEvent* event) {
  // Qt posts LayoutRequest to the viewport when a child's geometry hints change.
  if (event->type() == QEvent::LayoutRequest && laidOut_ && !inLayout_) {
    // A cell's size hint changed: measure again without rebuilding anything.
    if (cells_.isFixed()) {
      updateGeometry();
      layoutFixed();
    } else {
      bool changed = false;
      for (auto& [row, line] : lines_) {
        std::vector<int> before;
        for (const Cell& c : line.cells) before.push_back(c.mainSize);
        measureLine(line, lineCross_);
        // A relayout is needed only if some cell's main extent changed; the cross positions do not
        // depend on the cells.
        for (size_t i = 0; i < before.size(); ++i) changed |= before[i] != line.cells[i].mainSize;
        setMeasured(row, line.extent);
      }
      if (changed) relayout();
    }
    // The event is consumed, so the base class does not handle it too.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// ---- keyboard --------------------------------------------------------------------------------

QWidget* DynamicGrid::cellView(int code) const {
  // Only items of built lines have a view; headers and unbuilt lines give null.
  if (!GridCells::isItem(code)) return nullptr;
  const auto it = lines_.find(cells_.lineOf(code));
  if (it == lines_.end()) return nullptr;
  for (const Cell& c : it->second.cells) {
    if (c.code == code) return c.widget;
  }
  return nullptr;
}

std::optional<int> DynamicGrid::currentCell() const {
  return keys_ ? keys_->current() : std::nullopt;
}

void DynamicGrid::setCurrentCell(int code) {
  if (keys_) keys_->setCurrent(code);
}

int DynamicGrid::itemCount() const {
  int last = -1;
  // The highest item code plus one. Negative codes (headers and others) are ignored, and an empty
  // list gives 0.
  for (int code : cells_.cells()) last = std::max(last, code);
  return last + 1;
}

std::optional<int> DynamicGrid::firstShownItem() const {
  const int view = mainOf(viewport()->size());
  std::optional<int> partly;
  // Lines are visited in row order. The first item that starts inside the view wins; otherwise it
  // is the first item that only reaches into the view from before it.
  for (const auto& [row, line] : lines_) {
    for (const Cell& c : line.cells) {
      if (!GridCells::isItem(c.code) || !c.widget) continue;
      const QRect r = c.widget->geometry();
      if (mainEnd(r) <= 0 || mainStart(r) >= view) continue;
      if (mainStart(r) >= 0) return c.code;
      if (!partly) partly = c.code;
    }
  }
  return partly;
}

std::optional<int> DynamicGrid::itemAfterKey(int code, int key) const {
  const int last = itemCount() - 1;
  const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
  const bool alongLine =
      vertical() ? (key == Qt::Key_Left || key == Qt::Key_Right) : (key == Qt::Key_Up || key == Qt::Key_Down);
  if (alongLine) {
    // Item codes run along lines, so stepping off a line's end goes to the first item of the next
    // line.
    const int to = code + (forward ? 1 : -1);
    if (to < 0 || to > last) return std::nullopt;
    return to;
  }
  // To the next line that holds items, in the same column or the last item of a shorter line.
  const int row = cells_.lineOf(code);
  if (row < 0) return std::nullopt;
  const std::span<const int> here = cells_.line(row);
  const int column = static_cast<int>(std::find(here.begin(), here.end(), code) - here.begin());
  for (int r = row + (forward ? 1 : -1); r >= 0 && r < cells_.rows(); r += forward ? 1 : -1) {
    std::optional<int> found;
    int j = 0;
    for (int c : cells_.line(r)) {
      // Picks the item in the same column, or the nearest item before it, or the first item after
      // it when the line starts later. Lines without items, such as header lines, are skipped.
      if (GridCells::isItem(c) && (j <= column || !found)) found = c;
      ++j;
    }
    if (found) return found;
  }
  return std::nullopt;
}

void DynamicGrid::showItem(int code) {
  QWidget* cell = cellView(code);
  // An unbuilt cell is first brought to the top, which builds its line.
  if (!cell) {
    scrollToCell(code);
    cell = cellView(code);
  }
  QScrollBar* bar = vertical() ? verticalScrollBar() : horizontalScrollBar();
  const int view = mainOf(viewport()->size());
  // A few steps at most: lines measured on the way may change the offsets.
  for (int step = 0; cell && step < 4; ++step) {
    const QRect r = cell->geometry();
    int by = 0;
    if (mainStart(r) < 0) {
      by = mainStart(r);
    } else if (mainEnd(r) > view) {
      by = std::min(mainEnd(r) - view, mainStart(r));
    }
    if (by == 0) break;
    const int before = bar->value();
    bar->setValue(before + by);
    if (bar->value() == before) break;
    cell = cellView(code);
  }
}

#include "moc_dynamic_grid.cpp"
