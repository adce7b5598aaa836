/*
 * Paints a fixed-size table with a header of eight source icons over one row per summary entry.
 * Each row holds an icon, a name wrapped to as many lines as it needs, up to two badges after the
 * name's last line, a total cell and eight source cells. The constructor computes rowTops_ once
 * from each name's laid-out height, and rowRect, nameCell, cellRect, nameBox and rowAt all read
 * their geometry from it. The icons are child widgets placed once, while the names, badges and
 * numbers are painted on each paint event. A row with a link is drawn in the active colour and
 * navigates when a press and its release both land on it.
 */
#include "features/pages/edit_build/summary_table_view.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/skill_row.h"
#include "domain/pages/edit_build/cell_reads.h"
#include "features/pages/edit_build/edit_build_views.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

namespace {

// One table of the build editor's summary: the header of source icons, then a row per entry.
struct SummaryTableStyle {
  int width = 350;
  int headerHeight = 24;
  int rowHeight = 20;  // with a name of one line; each further line of a long name adds its height
  int cellWidth = 24;  // a source's column; the header's icons are this square
  qreal gap = 0.5;     // between the cells, and above and below them in a row
  int icon = 16;       // an entry's icon
  int iconInset = 2;   // the icon from the row's left edge
  int iconGap = 3;     // between the icon and the name
  int nameEnd = 2;     // room kept after the name, before the cells
  int nameTextPx = 11;
  qreal numberPt = 9;
  qreal badgePt = 8;
  int badgePadding = 6;  // added to the badge's text width
  int badgeGap = 3;      // between the name and the badge
  int badgeHeight = 12;
  qreal badgeRadius = 3;
  int numberInset = 2;  // a number from its cell's right edge
};
constexpr SummaryTableStyle kSummaryTableStyle{};

using edit_build::SummaryRow;

// Source 0 is the weapon, sources 1 to 5 the armour pieces at index source − 1, 6 the amulet, and
// any other source (7, the last column) a fixed item image.
QWidget* headerIcon(int source) {
  using namespace shared_wiki_widgets;
  if (source == 0) return buildWeaponIcon(0, 0);
  if (source <= 5) return buildArmorIcon(source - 1, 0);
  if (source == 6) return buildAmuletIcon(0);
  return getAssetImage("items/item_icon_53");
}

QWidget* rowIcon(const SummaryRow& row) {
  using namespace shared_wiki_widgets;
  switch (row.icon) {
    case SummaryRow::Icon::skill:
      // The skill's icon comes from its row in the skill table, looked up by iconId.
      if (const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", row.iconId))
        return assetRefImage(SkillRow::icon(*skill));
      return getAssetImage(QString());
    case SummaryRow::Icon::resistance:
      return SharedImage::getAssetImage(SharedGame::getGameIconName(5), QColor::fromRgba(row.tint),
                                        TintMode::multiply);
    case SummaryRow::Icon::defence:
      return SharedGame::getGameIcon(4);
    case SummaryRow::Icon::slot:
      // For a slot row, iconId is the slot level passed to the filled-slot view.
      return shared_widgets::buildFilledSlot(static_cast<int>(row.iconId), std::nullopt, 0,
                                             kSummaryTableStyle.icon);
    case SummaryRow::Icon::decoration: {
      const DataTDRow* decor = Cache::getTableRowByIDSafely("accessorydata", row.iconId);
      if (!decor) return getAssetImage(QString());
      // The decoration's icon is built from its slot level (1 when the cell is missing) and its
      // colour id (0 when missing).
      return buildDecorIcon(
          static_cast<int>(edit_build::intCellOr(*decor, "_SlotLevelAcc", 1)),
          shared_widgets::getGameColorById(static_cast<int>(edit_build::intCellOr(*decor, "_IconColor", 0))));
    }
    case SummaryRow::Icon::templateDecor: {
      // iconId 0 to 3 picks the image numbered iconId + 63 (iconId 2 gives item_icon_65), and any
      // larger id picks 200.
      const QString number = row.iconId <= 3 ? QString::number(row.iconId + 63) : QStringLiteral("200");
      return getAssetImage("items/item_icon_" + number, palette::templateGreen);
    }
  }
  // This is reached only for an icon kind that no case names.
  return getAssetImage(QString());
}

}  // namespace

SummaryTableView::SummaryTableView(std::vector<edit_build::SummaryRow> rows, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)) {
  setObjectName("summaryTable");
  setAttribute(Qt::WA_TranslucentBackground);
  const SummaryTableStyle& st = kSummaryTableStyle;
  const AppStyleSetting& theme = AppTheme::cur();
  // The fonts are set before any row is measured, because nameLayout reads both of them.
  nameFont_ = theme.body.font();
  nameFont_.setPixelSize(st.nameTextPx);
  badgeFont_ = theme.body.font();
  badgeFont_.setPointSizeF(st.badgePt);
  // A row holds its name's lines: one line's row is the style's height, and every further line
  // adds its own.
  const int oneLine = static_cast<int>(std::ceil(QFontMetricsF(nameFont_).height()));
  // The extra entry is the bottom of the last row, so rowRect(i) can always read rowTops_[i + 1]
  // and rowTops_ is never empty.
  rowTops_.reserve(rows_.size() + 1);
  int top = st.headerHeight;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    rowTops_.push_back(top);
    const int lines = static_cast<int>(std::ceil(nameLayout(i, false).block.size.height()));
    // A name's extra lines add their height above one line's. If a line is 14 px, a two-line name
    // 28 px tall makes the row 20 + 28 − 14 = 34, while a one-line name keeps 20.
    top += std::max(st.rowHeight, st.rowHeight + lines - oneLine);
  }
  rowTops_.push_back(top);
  // The size and the icons' places both read rowTops_, so they come after it is filled.
  setFixedSize(sizeHint());
  placeIcons();
}

QSize SummaryTableView::sizeHint() const {
  // With no rows, the table is only the header, 24 px tall.
  return {kSummaryTableStyle.width, rowTops_.back()};
}

qreal SummaryTableView::nameWidth() const {
  const SummaryTableStyle& st = kSummaryTableStyle;
  // Nine cells (the total plus eight sources), each with its gap, leave 350 − 9 × 24.5 = 129.5 for
  // the name column.
  return st.width - 9 * (st.cellWidth + st.gap);
}

QRectF SummaryTableView::rowRect(int row) const {
  const auto i = static_cast<std::size_t>(row);
  return {0, static_cast<qreal>(rowTops_[i]), static_cast<qreal>(kSummaryTableStyle.width),
          static_cast<qreal>(rowTops_[i + 1] - rowTops_[i])};
}

QRectF SummaryTableView::nameCell(int row) const {
  const QRectF line = rowRect(row);
  const qreal gap = kSummaryTableStyle.gap;
  return {0, line.top() + gap, nameWidth(), line.height() - 2 * gap};
}

// Row −1 is the header, column 0 the total and columns 1 to 8 the sources. Column 1 starts at x =
// 129.5 + 24.5 + 0.5 = 154.5.
QRectF SummaryTableView::cellRect(int row, int column) const {
  const SummaryTableStyle& st = kSummaryTableStyle;
  const qreal top = row < 0 ? 0 : rowRect(row).top();
  const qreal height = row < 0 ? st.headerHeight : rowRect(row).height();
  const qreal x = nameWidth() + column * (st.cellWidth + st.gap) + st.gap;
  return {x, top + st.gap, static_cast<qreal>(st.cellWidth), height - 2 * st.gap};
}

// The room is the name column minus the icon, its inset and gap and the end space (129.5 − 21 − 2
// = 106.5), less each badge that is shown and its gap. The constructor, shownName, nameBox and
// paintEvent all recompute this layout from the same inputs, so they agree on the lines. Only
// painting asks for the glyph outlines.
SummaryTableView::NameLayout SummaryTableView::nameLayout(int row, bool outlines) const {
  const SummaryTableStyle& st = kSummaryTableStyle;
  const SummaryRow& r = rows_[static_cast<std::size_t>(row)];
  NameLayout out;
  out.room = nameWidth() - (st.iconInset + st.icon + st.iconGap) - st.nameEnd;
  const QFontMetricsF badge(badgeFont_);
  if (r.badge != 0) {
    out.badgeWidth = badge.horizontalAdvance(QString::number(r.badge)) + st.badgePadding;
    out.room -= out.badgeWidth + st.badgeGap;
  }
  // What the series skill's bonus adds to the total, which no source cell shows.
  if (r.seriesBonus != 0) {
    out.bonusWidth = badge.horizontalAdvance(QStringLiteral("+%1").arg(r.seriesBonus)) + st.badgePadding;
    out.room -= out.bonusWidth + st.badgeGap;
  }
  // As many lines as the name needs (one or two for any name of the game's), each within the room.
  out.block = fitTextBlock(QString::fromStdString(r.name), nameFont_, QSizeF(out.room, -1), true, 0,
                           TextAlign::start, outlines);
  return out;
}

QStringList SummaryTableView::shownName(int row) const {
  return nameLayout(row, false).block.lines;
}

QRectF SummaryTableView::nameBox(int row) const {
  const SummaryTableStyle& st = kSummaryTableStyle;
  const QSizeF size = nameLayout(row, false).block.size;
  const QRectF cell = nameCell(row);
  // The name starts after the icon and is centred vertically in its cell.
  return {static_cast<qreal>(st.iconInset + st.icon + st.iconGap), cell.center().y() - size.height() / 2,
          size.width(), size.height()};
}

void SummaryTableView::placeIcons() {
  const SummaryTableStyle& st = kSummaryTableStyle;
  // Header icons go above columns 1 to 8; column 0, the total, has no icon. All icons let mouse
  // events through, so presses reach the table's own handlers.
  for (int source = 0; source < 8; ++source) {
    QWidget* icon = headerIcon(source);
    icon->setParent(this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRectF cell = cellRect(-1, source + 1);
    icon->setGeometry(QRect(static_cast<int>(cell.x()), 0, st.cellWidth, st.cellWidth));
  }
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    QWidget* icon = rowIcon(rows_[static_cast<std::size_t>(i)]);
    icon->setParent(this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRectF row = rowRect(i);
    // A row icon is centred vertically in its row, however many lines the name takes.
    icon->setGeometry(st.iconInset, static_cast<int>(row.top() + (row.height() - st.icon) / 2), st.icon,
                      st.icon);
  }
}

int SummaryTableView::rowAt(QPointF p) const {
  const SummaryTableStyle& st = kSummaryTableStyle;
  // Points in the header, beside the table or below the last row hit no row.
  if (p.y() < st.headerHeight || p.x() < 0 || p.x() > st.width || p.y() >= rowTops_.back()) return -1;
  // upper_bound finds the first row top below the point, and the row before it holds the point.
  // With tops {24, 44, 78}, both y = 44 and y = 50 give row 1.
  const auto below = std::upper_bound(rowTops_.begin(), rowTops_.end(), p.y());
  return static_cast<int>(below - rowTops_.begin()) - 1;
}

void SummaryTableView::tapRow(int row) {
  // An index out of range or a row without a link does nothing.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const std::string& link = rows_[static_cast<std::size_t>(row)].link;
  if (!link.empty()) Nav::navigate(link);
}

void SummaryTableView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const SummaryTableStyle& st = kSummaryTableStyle;
  p.setRenderHint(QPainter::Antialiasing);
  const AppStyleSetting& theme = AppTheme::cur();
  QFont numberFont = theme.body.font();
  numberFont.setPointSizeF(st.numberPt);
  numberFont.setBold(true);
  const QColor cellFill(255, 255, 255, 128);
  // Only the eight source cells of the header are filled; the total column's header stays bare.
  for (int column = 1; column <= 8; ++column) p.fillRect(cellRect(-1, column), cellFill);

  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const SummaryRow& row = rows_[static_cast<std::size_t>(i)];
    const QRectF name = nameCell(i);
    if (row.background) p.fillRect(name, QColor::fromRgba(*row.background));
    const bool tappable = !row.link.empty();
    const NameLayout laid = nameLayout(i, true);
    const QRectF lines = nameBox(i);
    fillGlyphs(p, laid.block.glyphs.translated(lines.topLeft()),
               tappable ? SharedColor::primaryColorActive : SharedColor::primaryColor);
    // The badges follow the name's last line.
    const qreal lineHeight = lines.height() / std::max(1, laid.block.lineCount);
    const qreal lastLineMiddle = lines.bottom() - lineHeight / 2;
    const QString last = laid.block.lines.isEmpty() ? QString() : laid.block.lines.back();
    // The first badge starts one gap after the end of the name's last line.
    qreal x = lines.left() + QFontMetricsF(nameFont_).horizontalAdvance(last) + st.badgeGap;
    // Both badges share one loop. An empty text is skipped, so the series bonus moves up to the
    // name when there is no count badge.
    for (const auto& [text, width, fill] :
         {std::tuple{row.badge != 0 ? QString::number(row.badge) : QString(), laid.badgeWidth,
                     palette::badgeGrey},
          std::tuple{row.seriesBonus != 0 ? QStringLiteral("+%1").arg(row.seriesBonus) : QString(),
                     laid.bonusWidth, palette::templateGreen}}) {
      if (text.isEmpty()) continue;
      const QRectF box(x, lastLineMiddle - st.badgeHeight / 2.0, width, st.badgeHeight);
      QPainterPath path;
      path.addRoundedRect(box, st.badgeRadius, st.badgeRadius);
      p.fillPath(path, fill);
      p.setFont(badgeFont_);
      p.setPen(palette::textOnDark);
      p.drawText(box, Qt::AlignCenter, text);
      x += width + st.badgeGap;
    }
    p.setFont(numberFont);
    p.setPen(SharedColor::primaryColor);
    // Every cell is filled, but a zero value draws no figure, so the cell stays blank.
    for (int column = 0; column <= 8; ++column) {
      const QRectF cell = cellRect(i, column);
      p.fillRect(cell, cellFill);
      // Column 0 shows the total, and column c shows cells[c − 1].
      const std::int64_t value = column == 0 ? row.total : row.cells[static_cast<std::size_t>(column - 1)];
      // A total that is the least the build has is marked so.
      const QString text = QString::number(value) + (column == 0 && row.atLeast ? QStringLiteral("+") : QString());
      // A figure wider than its cell (a four-digit total) runs into the gap before it, never cut.
      if (value != 0)
        p.drawText(cell.adjusted(0, 0, -st.numberInset, 0),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
  }
}

void SummaryTableView::mousePressEvent(QMouseEvent* event) {
  pressed_ = rowAt(event->position());
  // Only a row with a link is remembered. Any other press goes to QWidget's handler, which ignores
  // it so the parent gets it.
  if (pressed_ >= 0 && rows_[static_cast<std::size_t>(pressed_)].link.empty()) pressed_ = -1;
  if (pressed_ < 0) return QWidget::mousePressEvent(event);
  event->accept();
}

void SummaryTableView::mouseReleaseEvent(QMouseEvent* event) {
  // pressed_ is reset on every release, and the tap fires only when the release lands on the same
  // row as the press, so dragging off a row cancels it.
  const int pressed = std::exchange(pressed_, -1);
  if (pressed < 0) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (rowAt(event->position()) == pressed) tapRow(pressed);
}

#include "moc_summary_table_view.cpp"
