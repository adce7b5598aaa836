#include "features/pages/edit_build/summary_table_view.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/skill_row.h"
#include "domain/pages/edit_build/cell_reads.h"
#include "features/pages/edit_build/edit_build_views.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_build_metrics.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

namespace {

using edit_build::SummaryRow;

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
      if (const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", row.iconId))
        return assetRefImage(SkillRow::icon(*skill));
      return getAssetImage(QString());
    case SummaryRow::Icon::resistance:
      return SharedImage::getAssetImage(SharedGame::getGameIconName(5), QColor::fromRgba(row.tint),
                                        TintMode::multiply);
    case SummaryRow::Icon::defence:
      return SharedGame::getGameIcon(4);
    case SummaryRow::Icon::slot:
      return shared_widgets::buildFilledSlot(static_cast<int>(row.iconId), std::nullopt, 0,
                                             st::summaryTable.icon);
    case SummaryRow::Icon::decoration: {
      const DataTDRow* decor = Cache::getTableRowByIDSafely("accessorydata", row.iconId);
      if (!decor) return getAssetImage(QString());
      return buildDecorIcon(
          static_cast<int>(edit_build::intCellOr(*decor, "_SlotLevelAcc", 1)),
          shared_widgets::getGameColorById(static_cast<int>(edit_build::intCellOr(*decor, "_IconColor", 0))));
    }
    case SummaryRow::Icon::templateDecor: {
      const QString number = row.iconId <= 3 ? QString::number(row.iconId + 63) : QStringLiteral("200");
      return getAssetImage("items/item_icon_" + number, palette::templateGreen);
    }
  }
  return getAssetImage(QString());
}

}  // namespace

SummaryTableView::SummaryTableView(std::vector<edit_build::SummaryRow> rows, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)) {
  setObjectName("summaryTable");
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
  placeIcons();
}

QSize SummaryTableView::sizeHint() const {
  const SummaryTableStyle& st = st::summaryTable;
  return {st.width, st.headerHeight + static_cast<int>(rows_.size()) * st.rowHeight};
}

qreal SummaryTableView::nameWidth() const {
  const SummaryTableStyle& st = st::summaryTable;
  return st.width - 9 * (st.cellWidth + st.gap);
}

QRectF SummaryTableView::rowRect(int row) const {
  const SummaryTableStyle& st = st::summaryTable;
  return {0, static_cast<qreal>(st.headerHeight + row * st.rowHeight), static_cast<qreal>(st.width),
          static_cast<qreal>(st.rowHeight)};
}

QRectF SummaryTableView::cellRect(int row, int column) const {
  const SummaryTableStyle& st = st::summaryTable;
  const qreal top = row < 0 ? 0 : rowRect(row).top();
  const qreal height = row < 0 ? st.headerHeight : st.rowHeight;
  const qreal x = nameWidth() + column * (st.cellWidth + st.gap) + st.gap;
  return {x, top + st.gap, static_cast<qreal>(st.cellWidth), height - 2 * st.gap};
}

void SummaryTableView::placeIcons() {
  const SummaryTableStyle& st = st::summaryTable;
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
    icon->setGeometry(st.iconInset, static_cast<int>(row.top()) + (st.rowHeight - st.icon) / 2, st.icon,
                      st.icon);
  }
}

int SummaryTableView::rowAt(QPointF p) const {
  const SummaryTableStyle& st = st::summaryTable;
  if (p.y() < st.headerHeight || p.x() < 0 || p.x() > st.width) return -1;
  const int row = static_cast<int>((p.y() - st.headerHeight) / st.rowHeight);
  return row < static_cast<int>(rows_.size()) ? row : -1;
}

void SummaryTableView::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const std::string& link = rows_[static_cast<std::size_t>(row)].link;
  if (!link.empty()) Nav::navigate(link);
}

void SummaryTableView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const SummaryTableStyle& st = st::summaryTable;
  p.setRenderHint(QPainter::Antialiasing);
  const AppStyleSetting& theme = AppTheme::cur();
  QFont nameFont = theme.body.font();
  nameFont.setPixelSize(st.nameTextPx);
  QFont numberFont = theme.body.font();
  numberFont.setPointSizeF(st.numberPt);
  numberFont.setBold(true);
  QFont badgeFont = theme.body.font();
  badgeFont.setPointSizeF(st.badgePt);
  const QColor cellFill(255, 255, 255, 128);
  for (int column = 1; column <= 8; ++column) p.fillRect(cellRect(-1, column), cellFill);

  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const SummaryRow& row = rows_[static_cast<std::size_t>(i)];
    const QRectF line = rowRect(i);
    const QRectF name(0, line.top() + st.gap, nameWidth(), st.rowHeight - 2 * st.gap);
    if (row.background) p.fillRect(name, QColor::fromRgba(*row.background));
    const bool tappable = !row.link.empty();
    p.setFont(nameFont);
    p.setPen(tappable ? SharedColor::primaryColorActive : SharedColor::primaryColor);
    const qreal textLeft = st.iconInset + st.icon + st.iconGap;
    qreal room = name.width() - textLeft - st.nameEnd;
    QString badge;
    qreal badgeWidth = 0;
    if (row.badge != 0) {
      badge = QString::number(row.badge);
      badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge) + st.badgePadding;
      room -= badgeWidth + st.badgeGap;
    }
    // What the series skill's bonus adds to the total, which no source cell shows.
    QString bonus;
    qreal bonusWidth = 0;
    if (row.seriesBonus != 0) {
      bonus = QStringLiteral("+%1").arg(row.seriesBonus);
      bonusWidth = QFontMetricsF(badgeFont).horizontalAdvance(bonus) + st.badgePadding;
      room -= bonusWidth + st.badgeGap;
    }
    const QString shown =
        QFontMetricsF(nameFont).elidedText(QString::fromStdString(row.name), Qt::ElideRight, room);
    p.drawText(QRectF(textLeft, name.top(), room, name.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    qreal x = textLeft + QFontMetricsF(nameFont).horizontalAdvance(shown) + st.badgeGap;
    for (const auto& [text, width, fill] :
         {std::tuple{badge, badgeWidth, palette::badgeGrey}, std::tuple{bonus, bonusWidth, palette::templateGreen}}) {
      if (text.isEmpty()) continue;
      const QRectF box(x, name.center().y() - st.badgeHeight / 2.0, width, st.badgeHeight);
      QPainterPath path;
      path.addRoundedRect(box, st.badgeRadius, st.badgeRadius);
      p.fillPath(path, fill);
      p.setFont(badgeFont);
      p.setPen(palette::textOnDark);
      p.drawText(box, Qt::AlignCenter, text);
      x += width + st.badgeGap;
    }
    p.setFont(numberFont);
    p.setPen(SharedColor::primaryColor);
    for (int column = 0; column <= 8; ++column) {
      const QRectF cell = cellRect(i, column);
      p.fillRect(cell, cellFill);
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
  if (pressed_ >= 0 && rows_[static_cast<std::size_t>(pressed_)].link.empty()) pressed_ = -1;
  if (pressed_ < 0) return QWidget::mousePressEvent(event);
  event->accept();
}

void SummaryTableView::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(pressed_, -1);
  if (pressed < 0) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (rowAt(event->position()) == pressed) tapRow(pressed);
}

#include "moc_summary_table_view.cpp"
