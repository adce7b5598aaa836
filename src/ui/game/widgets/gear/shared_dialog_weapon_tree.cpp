/*
 * Shows a weapon type's tree as a grid that scrolls both ways, with a row header of series names
 * and a floating back button. A tap on the grid closes the dialog with ok and the weapon's id. A
 * long press navigates to the weapon's detail page. The back button and the DialogView callback
 * cancel. The controller's onScroll keeps the header's vertical offset with the grid's, and the
 * first placePanels with a real size starts the view at the current weapon's cell.
 */
#include "ui/game/widgets/gear/shared_dialog_weapon_tree.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/game/widgets/gear/weapon_tree_grid_view.h"
#include "ui/game/widgets/gear/weapon_tree_row_header.h"
#include "ui/game/widgets/gear/weapon_tree_style.h"
#include "ui/kit/bidirectional_scroll_view.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/nav.h"

// Gives one label per entry of the type's series list. A row whose series repeats the row above is
// named after its first weapon; any other row is named after its series. A type out of range gives
// no labels.
QStringList SharedDialogWeaponTree::rowLabels(int weaponType) {
  QStringList labels;
  const auto& groups = WeaponTreeCache::weaponTreeGroupIds;
  const auto& grids = WeaponTreeCache::weaponTreeGrids;
  if (weaponType < 0 || static_cast<std::size_t>(weaponType) >= groups.size()) return labels;
  const std::vector<std::int64_t>& series = groups[static_cast<std::size_t>(weaponType)];
  for (std::size_t row = 0; row < series.size(); ++row) {
    std::int64_t first = 0;
    // Without this, two adjacent rows of the same series would carry the same label; the grid
    // lookup is bounds-checked separately from the series list.
    if (row > 0 && series[row] == series[row - 1] && static_cast<std::size_t>(weaponType) < grids.size() &&
        row < grids[static_cast<std::size_t>(weaponType)].size()) {
      for (const WeaponTreeGrid& cell : grids[static_cast<std::size_t>(weaponType)][row]) {
        if (cell.weaponId != 0) {
          first = cell.weaponId;
          break;
        }
      }
    }
    // A repeated row with no weapon in it falls back to the series name.
    labels << QString::fromStdString(first != 0 ? Local::getWeaponName(first, weaponType)
                                                : Local::tr(seriesKey(series[row])));
  }
  return labels;
}

SharedDialogWeaponTree::SharedDialogWeaponTree(int weaponType, std::optional<std::int64_t> current,
                                               QWidget* parent)
    : DialogView(
          [this] {
            cancel();
            return true;
          },
          parent),
      weaponType_(weaponType),
      current_(current.value_or(0)) {
  setObjectName("weaponTreeDialog");
  grid_ = new WeaponTreeGridView(weaponType, current_);
  grid_->onTap = [this](std::int64_t id) { pick(id); };
  grid_->onLongPress = [this](std::int64_t id) { openDetail(id); };
  header_ = new WeaponTreeRowHeader(rowLabels(weaponType), WeaponTreeGridView::kMarginTop,
                                    WeaponTreeGridView::kCellHeight, surface());
  // Set before the view copies it.
  controller_.onScroll = [this](QPointF offset) { header_->setOffset(offset.y()); };
  scroller_ = new BidirectionalScrollView(grid_, &controller_, surface());
  // The header is created before the scroll view on the same surface, so it must be raised to stay
  // on top of it.
  header_->raise();
  back_ = shared_widgets::buildFloatingButton(StandardIcon::backChevron, [this] { cancel(); });
  back_->setParent(surface());
  back_->setObjectName("weaponTreeBack");
  back_->raise();
}

SharedDialogWeaponTree::~SharedDialogWeaponTree() = default;

std::string SharedDialogWeaponTree::seriesKey(std::int64_t seriesId) {
  return "WeaponSeries_" + Local::signedKeyPart(seriesId);
}

// Centres the cell at `coordinates` (row, column) on the screen, then clamps the offset between 0
// and the grid plus startRoom minus the screen, so a cell near an edge stops the view at that
// edge.
QPointF SharedDialogWeaponTree::initialOffset(std::optional<std::array<std::int64_t, 2>> coordinates,
                                              QSizeF screen, QSizeF grid) {
  if (!coordinates) return {0, 0};
  const qreal row = static_cast<qreal>((*coordinates)[0]);
  const qreal column = static_cast<qreal>((*coordinates)[1]);
  const WeaponTreeStyle& st = st::weaponTree;
  qreal x = (column + 0.5) * WeaponTreeGridView::kCellWidth - screen.width() / 2 +
            WeaponTreeGridView::kMarginX - st.startShift;
  qreal y =
      (row + 0.5) * st.offsetRowHeight - screen.height() / 2 + WeaponTreeGridView::kMarginTop - st.startShift;
  x = std::max<qreal>(0, std::min(x, grid.width() + st.startRoom - screen.width()));
  y = std::max<qreal>(0, std::min(y, grid.height() + st.startRoom - screen.height()));
  return {x, y};
}

void SharedDialogWeaponTree::pick(std::int64_t weaponId) {
  DialogRoute::pop(this, DialogResult(DialogAction::ok, weaponId));
}

void SharedDialogWeaponTree::openDetail(std::int64_t weaponId) {
  Nav::navigate("app://enddrawer/detail/weapons?id=" + std::to_string(weaponId));
}

void SharedDialogWeaponTree::cancel() {
  DialogRoute::pop(this, DialogResult(DialogAction::cancel));
}

void SharedDialogWeaponTree::paintEvent(QPaintEvent*) {
  // Opaque: the list the dialog opened from would show through the tree's lines and icons and
  // make them hard to read.
  QPainter(this).fillRect(rect(), palette::windowBlack);
}

void SharedDialogWeaponTree::placePanels() {
  // The surface fills the view; its own layout may not have followed the resize yet.
  const QRect area = rect();
  scroller_->setGeometry(area);
  // The row labels end above the back button's corner, so the button never hides one; the grid
  // keeps room below its last row to bring every label above it.
  // The button's own size: its round face sits inside side margins, which a box of the least side would cut
  // off.
  const WeaponTreeStyle& st = st::weaponTree;
  const QSize button = back_->sizeHint().expandedTo(QSize(st.button, st.button));
  // The button sits buttonMargin above the bottom; the header ends half a margin above it, or at
  // height 0 when the window is shorter than that.
  const int buttonTop = area.height() - st.buttonMargin - button.height();
  header_->setGeometry(0, 0, WeaponTreeRowHeader::kWidth, std::max(0, buttonTop - st.buttonMargin / 2));
  back_->setGeometry(st.buttonMargin, buttonTop, button.width(), button.height());
  // Runs only once, on the first layout with a real size, because the offset depends on the screen
  // size.
  if (!started_ && !area.isEmpty()) startAtCurrent();
}

void SharedDialogWeaponTree::startAtCurrent() {
  started_ = true;
  std::optional<std::array<std::int64_t, 2>> at;
  // Without a current weapon, or one missing from the coordinates, the view starts at the
  // top-left.
  if (current_ > 0) {
    const auto found = WeaponTreeCache::weaponCoordinates.find(current_);
    if (found != WeaponTreeCache::weaponCoordinates.end()) at = found->second;
  }
  // The header takes the offset at once, and the grid a frame later; after that, onScroll keeps
  // the two in step.
  const QPointF offset = initialOffset(at, QSizeF(size()), QSizeF(grid_->gridSize()));
  header_->setOffset(offset.y());
  // The grid jumps once it has been laid out and shown.
  AppOp::postFrame(this, [this, offset] { controller_.jumpTo(offset); });
}

#include "moc_shared_dialog_weapon_tree.cpp"
