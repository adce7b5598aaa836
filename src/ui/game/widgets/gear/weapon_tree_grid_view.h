// The upgrade tree of one weapon type as one painted grid: per cell its connector to the parent,
// the line behind the weapon, and the weapon's background, type icon in its rarity colour,
// craftable mark and element icons. The current weapon's cell shines.
//
// One view for the whole tree: a tree holds a few hundred cells, and a view per cell would make
// the dialog slow to open. A tap on a weapon's cell reports it; holding the press reports a long
// press instead (and no tap); resting the pointer on one shows its name. Empty cells do not react.
#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/game/widgets/gear/weapon_tree_style.h"

class WeaponTreeGridView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = st::weaponTree.cell.width();
  static constexpr int kCellHeight = st::weaponTree.cell.height();
  static constexpr int kMarginX = st::weaponTree.marginX;
  static constexpr int kMarginTop = st::weaponTree.marginTop;
  static constexpr int kMarginBottom = st::weaponTree.marginBottom;
  // A press held this long is a long press.
  static constexpr int kLongPressMs = 500;

  WeaponTreeGridView(int weaponType, std::int64_t currentId, QWidget* parent = nullptr);

  // Called with the weapon of the cell.
  std::function<void(std::int64_t weaponId)> onTap;
  std::function<void(std::int64_t weaponId)> onLongPress;

  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }
  // The tree's grid alone, without the margins.
  QSize gridSize() const { return {columns_ * kCellWidth, rows_ * kCellHeight}; }
  // The cell's rectangle in the view (margins included).
  QRect cellRect(int row, int column) const;
  // The weapon at a point of the view; 0 for an empty cell or outside the grid.
  std::int64_t weaponAt(QPoint p) const;
  // The weapon's name as its cell's tip shows it; empty for no weapon.
  QString weaponName(std::int64_t weaponId) const;
  // Whether the cell of that weapon is drawn shining.
  bool shines(std::int64_t weaponId) const { return currentId_ > 0 && weaponId == currentId_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintCell(QPainter& p, int row, int column) const;
  // The rectangle of the cell under a point (empty outside the grid's margins).
  QRect cellAt(QPoint p) const;

  int weaponType_;
  std::int64_t currentId_;
  int rows_ = 0;
  int columns_ = 0;
  QTimer longPress_;
  std::int64_t pressed_ = 0;
  bool longPressed_ = false;
};
