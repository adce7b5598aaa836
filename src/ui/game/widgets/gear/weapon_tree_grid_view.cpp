/*
 * Paints one weapon type's upgrade tree from WeaponTreeCache's grid and turns pointer input into
 * taps, long presses and name tips. The rows and columns are counted once in the constructor and
 * fix the view's size; painting, hit testing and tips all index the same grid through treeRows
 * with those counts. A cell's rectangle is the margin plus row or column times the cell size, and
 * weaponAt inverts that. A press remembers its weapon in pressed_, and then either the single-shot
 * timer or the release reports it, with longPressed_ keeping the two apart.
 */
#include "ui/game/widgets/gear/weapon_tree_grid_view.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>

#include <algorithm>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "ui/game/widgets/gear/weapon_tree_style.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/wiki_assets.h"

namespace {

// An unknown or negative type gets an empty static list, so the view has no cells and is only its
// margins.
const std::vector<WeaponTreeRow>& treeRows(int weaponType) {
  static const std::vector<WeaponTreeRow> none;
  const auto& grids = WeaponTreeCache::weaponTreeGrids;
  return weaponType >= 0 && static_cast<std::size_t>(weaponType) < grids.size()
             ? grids[static_cast<std::size_t>(weaponType)]
             : none;
}

QImage picture(const QString& name, const std::optional<QColor>& tint = std::nullopt) {
  return AssetImageCache::loadTinted(AssetPaths::pngPath(name), tint, TintMode::multiply);
}

void drawInto(QPainter& p, const QImage& image, const QRectF& box) {
  if (!image.isNull()) p.drawImage(box, image);
}

// The picture inside `box` at its own proportions, centred.
void drawScaledCentred(QPainter& p, const QImage& image, const QRectF& box) {
  if (image.isNull()) return;
  const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
  p.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
}

}  // namespace

WeaponTreeGridView::WeaponTreeGridView(int weaponType, std::int64_t currentId, QWidget* parent)
    : QWidget(parent), weaponType_(weaponType), currentId_(currentId) {
  setAttribute(Qt::WA_TranslucentBackground);
  const std::vector<WeaponTreeRow>& rows = treeRows(weaponType);
  rows_ = static_cast<int>(rows.size());
  // Columns are taken from the first row, and every row is then indexed up to that count.
  columns_ = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  // The size is fixed to the grid plus margins, as counted just above.
  setFixedSize(sizeHint());
  // Tracking lets mouseMoveEvent update the cursor without a button held down.
  setMouseTracking(true);
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    // Zero means the press began on an empty cell or has already been released.
    if (pressed_ == 0) return;
    // Set before the callback so the coming release does not also report a tap.
    longPressed_ = true;
    if (onLongPress) onLongPress(pressed_);
  });
}

QSize WeaponTreeGridView::sizeHint() const {
  const QSize grid = gridSize();
  return {grid.width() + 2 * kMarginX, grid.height() + kMarginTop + kMarginBottom};
}

QRect WeaponTreeGridView::cellRect(int row, int column) const {
  return {kMarginX + column * kCellWidth, kMarginTop + row * kCellHeight, kCellWidth, kCellHeight};
}

std::int64_t WeaponTreeGridView::weaponAt(QPoint p) const {
  const int x = p.x() - kMarginX;
  const int y = p.y() - kMarginTop;
  // Checked before dividing: integer division truncates toward zero, so an x from −(kCellWidth −
  // 1) to −1 would otherwise land in column 0.
  if (x < 0 || y < 0) return 0;
  const int column = x / kCellWidth;
  const int row = y / kCellHeight;
  // A point right of or below the grid counts as no weapon, the same as an empty cell.
  if (row >= rows_ || column >= columns_) return 0;
  return treeRows(weaponType_)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].weaponId;
}

void WeaponTreeGridView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Only the cells that meet the dirty rectangle are painted again.
  const QRect dirty = event->rect();
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      if (cellRect(row, column).intersects(dirty)) paintCell(p, row, column);
    }
  }
}

void WeaponTreeGridView::paintCell(QPainter& p, int row, int column) const {
  const WeaponTreeStyle& st = st::weaponTree;
  const WeaponTreeGrid& cell =
      treeRows(weaponType_)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const QRectF box = cellRect(row, column);
  // Layers are painted back to front: the connector, the line behind, the background, the icon,
  // then the marks on top.
  if (const auto left = cell.getLeft()) {
    drawInto(p, picture("ui/weapon_line_" + QString::fromStdString(*left)),
             QRectF(box.x(), box.y(), st.connector, kCellHeight));
  }
  // The weapon's stack: a little in from the left, as high as the cell.
  const QRectF stack(box.x() + st.stackInset, box.y(), kCellWidth - st.stackInset, kCellHeight);
  const QRectF iconBox(stack.center() - QPointF(st.icon / 2.0, st.icon / 2.0), QSizeF(st.icon, st.icon));
  if (const auto around = cell.getAround()) {
    drawInto(p, picture("ui/weapon_bg_line_" + QString::fromStdString(*around)), stack);
  }
  // An empty cell keeps its connector and line, so branches passing through it stay drawn, but
  // nothing more.
  if (cell.weaponId == 0) return;
  drawInto(p, picture(shines(cell.weaponId) ? "ui/weapon_bg_shine" : "ui/weapon_bg"),
           stack.marginsRemoved(QMarginsF(st.backgroundInset)));
  const DataTDRow* weapon = Cache::getTableRowByIDSafely("weapons", cell.weaponId);
  // A weapon id missing from the table still shows a question mark instead of a blank stack.
  if (weapon == nullptr) {
    drawScaledCentred(p, picture("base/item_questionmark"), iconBox);
    return;
  }
  const int type = static_cast<int>(WeaponRow::weaponType(*weapon));
  const QImage icon =
      picture(shared_wiki_widgets::weaponIconName(type),
              shared_wiki_widgets::getRarityColor(static_cast<int>(WeaponRow::rarity(*weapon))));
  drawScaledCentred(p, icon, iconBox);
  // The craftable mark goes in the stack's top-left corner when haseiFromId is 0.
  if (WeaponRow::haseiFromId(*weapon) == 0) {
    drawScaledCentred(p, picture("ui/weapon_craftable"), QRectF(stack.topLeft(), QSizeF(st.mark, st.mark)));
  }
  const int element = static_cast<int>(WeaponRow::elementType(*weapon));
  // The element icon goes bottom-left, and element 0 draws nothing even when hasElement is true.
  if (WeaponRow::hasElement(*weapon) && element != 0) {
    drawScaledCentred(p, picture(SharedGame::elementIconName(element, true)),
                      QRectF(stack.bottomLeft() - QPointF(0, st.mark), QSizeF(st.mark, st.mark)));
  }
  const std::vector<std::int64_t> second = WeaponRow::hasTwoElement(*weapon);
  // A second element sits at the left edge, centred vertically between the two corner marks.
  if (!second.empty()) {
    drawScaledCentred(p, picture(SharedGame::elementIconName(static_cast<int>(second.front()), true)),
                      QRectF(stack.x(), stack.center().y() - st.mark / 2.0, st.mark, st.mark));
  }
}

QString WeaponTreeGridView::weaponName(std::int64_t weaponId) const {
  // Id 0 is never looked up; both it and an id missing from the table give an empty name.
  const DataTDRow* weapon = weaponId != 0 ? Cache::getTableRowByIDSafely("weapons", weaponId) : nullptr;
  if (weapon == nullptr) return {};
  return QString::fromStdString(
      Local::getWeaponName(weaponId, static_cast<int>(WeaponRow::weaponType(*weapon))));
}

bool WeaponTreeGridView::event(QEvent* event) {
  // A weapon's name shows where the pointer rests on its cell (the cells show only icons).
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString name = weaponName(weaponAt(help->pos()));
    // With no weapon, any tip still showing is hidden and the event is ignored. Returning true
    // still keeps QWidget from handling it.
    if (name.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      // Passing the cell's rectangle makes Qt hide the tip once the pointer leaves that cell.
      QToolTip::showText(help->globalPos(), name, this, cellAt(help->pos()));
    }
    return true;
  }
  return QWidget::event(event);
}

void WeaponTreeGridView::mouseMoveEvent(QMouseEvent* event) {
  // Weapon cells take taps: the pointer says so.
  setCursor(weaponAt(event->position().toPoint()) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

QRect WeaponTreeGridView::cellAt(QPoint p) const {
  const int x = p.x() - kMarginX;
  const int y = p.y() - kMarginTop;
  // Only the margins are checked here; event calls this just after weaponAt found a weapon at the
  // same point, so that point lies inside the grid.
  if (x < 0 || y < 0) return {};
  return cellRect(y / kCellHeight, x / kCellWidth);
}

void WeaponTreeGridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // On an empty cell this is 0: no timer starts, and the release reports nothing.
  pressed_ = weaponAt(event->position().toPoint());
  longPressed_ = false;
  if (pressed_ != 0) longPress_.start();
  event->accept();
}

void WeaponTreeGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  longPress_.stop();
  // pressed_ is reset before the test, so a timeout arriving after the stop finds no press. The
  // tap below needs the release to be over the same weapon and the press not to have become a long
  // one.
  const std::int64_t pressed = std::exchange(pressed_, 0);
  // A drag of the scroll view cancels the press with a release far outside.
  if (pressed != 0 && !longPressed_ && weaponAt(event->position().toPoint()) == pressed && onTap)
    onTap(pressed);
  event->accept();
}

#include "moc_weapon_tree_grid_view.cpp"
