// A vertical list of widget rows that the user puts in order by dragging a row's grip.
//
// A QListView over a model that knows only how many rows there are: the owner keeps the data and
// gives each row its height and its widget. Widgets are built only for the rows in and near the
// viewport, so a list of thousands builds a screenful, and the owner's refresh (setRowCount) keeps
// the scroll position and may keep the widgets of items that only moved (a filter narrowing). A drop moves
// the model's row with moveRows, the destination counted while the row is still in the list (a row moved one
// place down goes to from + 2), and then tells the owner, which reorders its data and refreshes.
//
// Drags start only from a DragHandle inside a row. While dragging, a copy of the row follows the
// pointer (over the ghost background, at the ghost opacity), a line marks where it will land, and
// the list scrolls when the pointer comes near its top or bottom. A refresh ends a drag unfinished.
//
// The keyboard reaches the rows as the kit's lists of cards are reached (CardKeys): the list is one
// Tab stop, Up and Down move its current row, Return runs the row's tap.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QListView>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "ui/kit/card_keys.h"

class QTimer;
class ReorderableListModel;

class ReorderableList : public QListView, private CardKeys::Cards {
  Q_OBJECT

 public:
  struct Options {
    // The height of `row` in a list `width` wide; its widget gets exactly that height.
    std::function<int(int row, int width)> rowHeight;
    // A new widget for `row`; the list owns it.
    std::function<QWidget*(int row)> buildRow;
    // The identity of the item in `row` (optional): a refresh that keeps rows places the widget
    // of an item again, wherever its row went, instead of building it anew.
    std::function<qint64(int row)> rowKey;
    // After a drop moved a row from `from` to `to` (counted before the row was taken out).
    std::function<void(int from, int to)> moved;
    // The dragged row's copy is drawn over this colour (none when invalid) at this opacity.
    QColor ghostBackground;
    qreal ghostOpacity = 1.0;
    // Space between the rows and the list's left and right edges (the scroll bar stays at the edge).
    int sidePadding = 0;
  };

  explicit ReorderableList(Options options, QWidget* parent = nullptr);
  ~ReorderableList() override;

  // The owner's data changed: `count` rows, the scroll position kept where the new rows allow.
  // Every row widget is built anew, or, with `keepRows` (the items' rows moved, what they show did
  // not), the widgets of items still listed are placed again. Ends a drag under way without a drop.
  void setRowCount(int count, bool keepRows = false);
  int rowCount() const;
  // The widget of `row` while it is built, else null.
  QWidget* rowWidget(int row) const;
  // The row whose widget holds `view`, or -1.
  int rowOf(const QWidget* view) const;
  // Lays the rows out now and builds the widgets of the rows in and near the viewport.
  void buildVisibleRows();
  // How many row widgets are alive.
  int builtRows() const { return static_cast<int>(rows_.size()); }
  // The row the keyboard is on, or none before the list first had the focus.
  std::optional<int> currentRow() const { return keys_->current(); }

  // --- Dragging (DragHandle calls these; positions in the viewport) ---------------------------
  void beginDrag(int row, QPoint position);
  void dragTo(QPoint position);
  // Drops the row where the pointer is; nothing moves for a drop on the row itself or just below.
  void endDrag(QPoint position);
  void cancelDrag();
  bool dragging() const { return dragRow_ >= 0; }
  int dragSourceRow() const { return dragRow_; }
  // Where a drop at `position` puts the row: 0 to rowCount(), counted with the dragged row still
  // in the list.
  int dropPosition(QPoint position) const;
  // The floating copy and the landing line (for tests).
  QWidget* ghost() const { return ghost_; }

 protected:
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class ReorderableListGhost;
  // The keyboard's rows (CardKeys::Cards): one above the other.
  int itemCount() const override { return rowCount(); }
  QWidget* itemView(int row) const override { return rowWidget(row); }
  std::optional<int> itemAfterKey(int row, int key) const override;
  void showItem(int row) override;
  void pruneRows(int first, int last);
  void discard(QWidget* widget);
  void autoScroll();

  Options options_;
  ReorderableListModel* model_;
  // The row widgets, children of the viewport placed by the list (not the view's item widgets:
  // those die with every reset).
  std::map<int, QPointer<QWidget>> rows_;
  std::map<qint64, QPointer<QWidget>> spare_;
  bool building_ = false;

  int dragRow_ = -1;
  QPoint dragPosition_;
  int grabOffset_ = 0;  // from the row's top to the pointer when the drag began
  QPixmap dragPixmap_;
  QWidget* ghost_;
  QTimer* scrollTimer_;
  // Last: it goes first, while the rows it reads are still there.
  std::unique_ptr<CardKeys> keys_;
};

// The grip of a row of a ReorderableList: pressing it drags the row, until the button is released.
class DragHandle : public QWidget {
  Q_OBJECT

 public:
  // The grip's usual side.
  static constexpr int kDefaultSize = 20;

  explicit DragHandle(const QColor& color, int size = kDefaultSize, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ReorderableList* list() const;
  QPoint inViewport(const QMouseEvent* event) const;

  QColor color_;
  QPointer<ReorderableList> list_;
};
