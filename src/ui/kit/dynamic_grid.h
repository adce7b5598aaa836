// The responsive grid of the interface: as many columns as the width allows for a nominal cell width
// (at least one), cells of a line sharing it equally.
//
// Two modes. The fixed table lays out ready-made views and does not scroll; the owner places it where
// it has room (its height follows its width). The scrolling list builds cells on demand from integer
// codes (see GridCells), optionally in groups with a header line each, and keeps only the lines within
// one line of the viewport alive. A line is as tall as its tallest cell; cells keep their own height,
// aligned to the line's start. Lines not yet built count at the running average of the measured ones.
// A shown list refreshed with keyed cells (`cellKey`, `refreshFrom`) keeps the built cells whose key
// it still shows, instead of building them anew.
//
// The keyboard reaches a scrolling list as the kit's lists of cards are reached (CardKeys).
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/flow/flow_state.h"
#include "base/kit_models/dynamic_grid_controller.h"
#include "base/kit_models/grid_cells.h"
#include "ui/kit/card_keys.h"

class DynamicGrid : public QAbstractScrollArea, private CardKeys::Cards {
  Q_OBJECT

 public:
  // Builds the view of one cell code: an item (>= 0) or a group header (<= -3). The grid owns the
  // view it gets. Headers are placed as built, items take an equal share of their line.
  using CellBuilder = std::function<QWidget*(int code)>;

  struct Options {
    double width = 100;  // nominal cell extent across the scrolling axis
    Qt::Orientation axis = Qt::Vertical;
    // Lines are as tall as their tallest cell (wide as the widest, horizontally), and so are the
    // item cells in them (card grids, whose cards then line up). Without it, cells keep their
    // own extent, aligned to the line's start.
    bool intrinsic = false;
    // The cell code the list opens at, read here; a later jumpTo on it scrolls the live list.
    // The controller may go before the grid (the grid then stops following it).
    DynamicGridController* controller = nullptr;
    // The key of the item a cell code shows (an entry id), or none. An owner refresh places a
    // built cell again wherever the refreshed list shows its key, so a key must name everything
    // the cell shows.
    std::function<std::optional<std::int64_t>(int code)> cellKey{};
  };

  // Fixed table of `children` (the grid takes them over).
  DynamicGrid(const QList<QWidget*>& children, double width, Qt::Orientation axis = Qt::Vertical,
              QWidget* parent = nullptr);
  // Scrolling list of items 0 .. itemCount - 1.
  DynamicGrid(int itemCount, CellBuilder builder, const Options& options, QWidget* parent = nullptr);
  // Scrolling list in groups (group id, item count), in display order.
  DynamicGrid(std::vector<GridCells::Group> groups, CellBuilder builder, const Options& options,
              QWidget* parent = nullptr);
  ~DynamicGrid() override;

  // Owner refreshes of the scrolling list: the cells are rebuilt, the scroll position is kept.
  void setItemCount(int itemCount);
  // An item list that only grew at its end (a new batch of results): the built cells stay and only
  // the last line, which may have gained cells, is built again. Anything else rebuilds, as
  // setItemCount does.
  void appendItems(int itemCount);
  void setGroups(std::vector<GridCells::Group> groups);
  // Another nominal cell width (cells whose content grew): the cells are rebuilt when it changes.
  void setCellWidth(double width);
  double cellWidth() const { return cells_.width(); }
  void refresh();
  // Becomes `fresh`, a grid just made for this place and not laid out (its cells, builder, keys
  // and opening cell), keeping the built cells whose key it still shows, and opens as `fresh`
  // would: cheaper than showing `fresh` instead, which builds every cell anew. `fresh` is left
  // unchanged and can go.
  void refreshFrom(const DynamicGrid& fresh);
  // Brings the line holding the cell `code` to the top (nothing when no cell has it); before the
  // first layout, the list opens there.
  void scrollToCell(int code);

  // The item the keyboard is on (an item code), or none before the list first had the focus.
  std::optional<int> currentCell() const;
  // Makes `code` (an item) the current card and brings it into view.
  void setCurrentCell(int code);
  // The built view of the item `code`, or null.
  QWidget* cellView(int code) const;

  const GridCells& gridCells() const { return cells_; }
  int columns() const { return cells_.columns(); }
  Qt::Orientation axis() const { return axis_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Cell {
    QWidget* widget = nullptr;  // none for fillers and placeholders
    int code = 0;
    int crossPos = 0;
    int crossSize = 0;
    int mainSize = 0;                 // the cell's own extent along the scrolling axis
    std::optional<std::int64_t> key;  // from Options::cellKey
  };
  struct Line {
    std::vector<Cell> cells;
    int extent = 0;
  };

  void init();
  void initKeys();
  void follow(DynamicGridController* controller);
  bool vertical() const { return axis_ == Qt::Vertical; }
  int crossOf(QSize s) const { return vertical() ? s.width() : s.height(); }
  int mainOf(QSize s) const { return vertical() ? s.height() : s.width(); }
  // Extent that picks the column count: the whole grid across its axis, so showing or hiding the
  // scroll bar never changes the columns.
  double columnExtent() const;

  static int cellMainExtent(QWidget* w, Qt::Orientation axis, int cross);
  // Shares the cross extent among the cells of a line and measures it.
  void measureLine(Line& line, int cross) const;

  void relayout();
  void rebuildCells();
  void layoutFixed();
  void layoutScrolling();
  Line& ensureLine(int row);
  void destroyLine(Line& line);
  void destroyAllLines();
  // Deletes the cells in the graveyard once the current event is over.
  void buryLater();
  // Moves the keyed cells of the built lines to `reusable_` before an owner refresh.
  void keepKeyedCells();
  QWidget* takeReusable(const std::optional<std::int64_t>& key);
  void releaseReusable();
  void placeLine(Line& line, int mainPos);
  int extentOf(int row) const;
  void setMeasured(int row, int extent);
  void clearMeasurements();
  double averageExtent() const;
  double offsetOf(int row) const;
  double totalExtent() const;
  void syncScrollBar();
  int firstCodeOfRow(int row) const;

  // What the keyboard's current card needs (CardKeys::Cards): items are the item codes.
  int itemCount() const override;
  QWidget* itemView(int code) const override { return cellView(code); }
  std::optional<int> itemAfterKey(int code, int key) const override;
  void showItem(int code) override;
  std::optional<int> firstShownItem() const override;
  int mainStart(const QRect& r) const { return vertical() ? r.top() : r.left(); }
  int mainEnd(const QRect& r) const { return vertical() ? r.bottom() + 1 : r.right() + 1; }

  GridCells cells_;
  Qt::Orientation axis_;
  bool intrinsic_ = false;
  CellBuilder builder_;
  QList<QWidget*> fixedChildren_;

  std::map<int, Line> lines_;                 // built lines by row
  std::vector<QPointer<QWidget>> graveyard_;  // cells of dropped lines, deleted after this event
  bool burialPosted_ = false;
  std::vector<int> measured_;  // extent per row, -1 until measured
  long long measuredSum_ = 0;
  int measuredCount_ = 0;
  int lineCross_ = -1;      // cross extent the measurements were made at
  int anchorRow_ = 0;       // first line at or above the viewport's leading edge
  double anchorDelta_ = 0;  // how far that line starts before the leading edge
  std::optional<int> pendingIndex_;
  double lastAverage_ = 32;  // line estimate while nothing is measured
  bool syncing_ = false;     // the grid itself is moving the scroll bar
  bool inLayout_ = false;
  bool layoutPending_ = false;
  bool laidOut_ = false;
  double lastTotal_ = -1;
  FlowSubscription controllerSubscription_;
  std::function<std::optional<std::int64_t>(int code)> cellKey_;
  std::map<std::int64_t, QPointer<QWidget>> reusable_;  // kept across an owner refresh
  // Last: it goes first, while what it reads of the grid is still there. None for a fixed table.
  std::unique_ptr<CardKeys> keys_;
};
