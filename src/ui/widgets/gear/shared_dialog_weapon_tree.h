// The weapon-tree dialog: the upgrade tree of one weapon type over the dimmed window, scrolling
// on both axes (dragged, flung or by the mouse wheel), with a label for every row in a header
// column that follows the vertical scroll only, and the current weapon shining and scrolled into
// view.
//
// A tap on a weapon closes the dialog with ok and the weapon's id; a long press opens the weapon's
// detail page instead. The round back button, and the back key or Escape while the dialog is
// shown, close it with cancel. Taps on the dimmed background do nothing.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>
#include <optional>

#include "ui/dialogs/dialog_parts.h"
#include "ui/kit/bidirectional_scroll_view_controller.h"

class BidirectionalScrollView;
class WeaponTreeGridView;
class WeaponTreeRowHeader;

class SharedDialogWeaponTree : public DialogView {
  Q_OBJECT

 public:
  // `current` none or 0: no weapon shines and the tree starts at its top left.
  SharedDialogWeaponTree(int weaponType, std::optional<std::int64_t> current, QWidget* parent = nullptr);
  ~SharedDialogWeaponTree() override;

  // Where the tree starts: the current weapon's cell centred on the screen, kept within the grid
  // and its margins (the upper bound applied first, then 0). `coordinates` is the weapon's
  // [row, column]; none gives the top left. Rows count 32 px here although they are drawn 31
  // high.
  static QPointF initialOffset(std::optional<std::array<std::int64_t, 2>> coordinates, QSizeF screen,
                               QSizeF grid);
  // The text key of a row's series: "WeaponSeries_" and the id, a negative id as "m" and its
  // absolute value.
  static std::string seriesKey(std::int64_t seriesId);
  // The label of every grid row of the type: the row's series; a row that carries on the series of
  // the row above (a branch of the same line) is named by its first weapon instead, so that each
  // row reads as its own and no run of rows repeats one name.
  static QStringList rowLabels(int weaponType);

  WeaponTreeGridView* grid() const { return grid_; }
  BidirectionalScrollView* scroller() const { return scroller_; }
  WeaponTreeRowHeader* header() const { return header_; }
  QWidget* backButton() const { return back_; }

  // Closes with ok and the weapon (a tap), or opens its detail page (a long press).
  void pick(std::int64_t weaponId);
  void openDetail(std::int64_t weaponId);
  void cancel();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void placePanels() override;

 private:
  void startAtCurrent();

  int weaponType_;
  std::int64_t current_;
  BidirectionalScrollViewController controller_;
  WeaponTreeGridView* grid_;
  BidirectionalScrollView* scroller_;
  WeaponTreeRowHeader* header_;
  QWidget* back_;
  bool started_ = false;
};
