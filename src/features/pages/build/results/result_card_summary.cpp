#include "features/pages/build/results/result_card_summary.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/buildsim/records/simulator_preset.h"
#include "base/buildsim/records/skill_condition.h"
#include "base/kit_models/grid_cells.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/results/card_parts.h"
#include "features/pages/build/results/card_pictures.h"
#include "features/pages/build/results/result_card.h"
#include "features/pages/build/results/result_card_style.h"
#include "features/pages/build/results/skill_entry_picture.h"
#include "features/pages/build/results/stat_cell_picture.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"

namespace result_card {
namespace {

QWidget* decorIconWidget(QWidget* icon, std::int64_t count) {
  const ResultCardStyle& st = st::resultCard;
  auto* box = new StackBox();
  box->addLayer(SharedGame::strokeSubIconBg());
  icon->setFixedSize(st.glyph, st.glyph);
  box->addLayer(icon, Qt::AlignCenter);
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignRight | Qt::AlignBottom;
  o.style =
      TextStyle().withColor(SharedColor::contrastColor).withSize(st.countTextPx).withWeight(st.countWeight);
  box->addLayer(new OutlinedText(QString::number(count), o));
  box->setFixedSize(st.cell, st.cell);
  return box;
}

// The picture of a decoration's icon (`icon()`, keyed by `key`) with its count.
QImage decorIconWithCount(const QString& key, const std::function<QWidget*()>& icon, std::int64_t count) {
  return card_pictures::picture(QStringLiteral("decor|%1|%2|%3").arg(key).arg(count).arg(themeKey()),
                                QSize(st::resultCard.cell, st::resultCard.cell),
                                [&] { return decorIconWidget(icon(), count); });
}

// A tinted box of entries (its pieces, added after the box's, placed by `place` in each entry's
// rectangle): each entry's height at a width (a name that wraps makes its entry taller), and the
// least width an entry needs for its name to show whole.
struct BoxEntries {
  std::vector<std::function<int(int)>> heights;
  std::vector<std::function<void(const QRect&)>> place;
  int leastWidth = 0;
};

// The nominal width of the box's entries: the card's, or more where a name needs it.
int entryWidthOf(const BoxEntries& entries) {
  return std::max(st::resultCard.entryWidth, entries.leastWidth);
}

// Where the entries of a box go at `width`: as many columns as the width allows for the nominal
// entry width (at least one), the entries of a line sharing it as the kit's grid rounds it, each
// line as high as its tallest entry at its width. Returns the total height.
int arrangeEntries(int width, const BoxEntries& entries, std::vector<QRect>* cells) {
  const std::size_t count = entries.heights.size();
  const int columns = GridCells::columnsFor(width, entryWidthOf(entries));
  const double share = std::max(0, width) / double(columns);
  int top = 0;
  for (std::size_t first = 0; first < count; first += static_cast<std::size_t>(columns)) {
    int lineHeight = 0;
    double pos = 0;
    for (int j = 0; j < columns; ++j, pos += share) {
      const std::size_t i = first + static_cast<std::size_t>(j);
      if (i >= count) continue;
      const int x = static_cast<int>(std::lround(pos));
      const int w = static_cast<int>(std::lround(pos + share)) - x;
      const int h = entries.heights[i](w);
      lineHeight = std::max(lineHeight, h);
      if (cells) cells->emplace_back(x, top, w, h);
    }
    top += lineHeight;
  }
  return top;
}

int tintedBox(CardParts& parts, const QColor& tint, const char* name) {
  QColor fill = tint;
  fill.setAlpha(st::resultCard.boxTintAlpha);
  BoxDecoration d;
  d.fill = fill;
  d.radii = BoxDecoration::all(st::resultCard.boxRadius);
  Piece box;
  box.name = name;
  // The tint leaves `boxInset` of the box's room around it, where the entries start.
  // The same few sizes come back on card after card: drawn once per size.
  const QString key = QStringLiteral("tint|%1").arg(tint.rgba(), 0, 16);
  box.paint = [d, key](QPainter& painter, const QRect& r) {
    card_pictures::paintShared(painter, r, key, [d, r](QPainter& p) {
      const int in = st::resultCard.boxInset;
      DecoratedBox::paint(p, QRectF(0, 0, r.width(), r.height()).adjusted(in, in, -in, -in), d);
    });
  };
  return parts.add(std::move(box));
}

void addBox(CardParts& parts, QVBoxLayout& column, int box, BoxEntries entries) {
  const ResultCardStyle& st = st::resultCard;
  const int in = st.boxInset;
  const auto shared = std::make_shared<BoxEntries>(std::move(entries));
  const int entryWidth = entryWidthOf(*shared);
  Hints hints = CardLayoutItem::ofView(
      QSize(entryWidth + 2 * in, 2 * in + arrangeEntries(entryWidth, *shared, nullptr)),
      QSize(2 * in + 1, 2 * in), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  hints.heightForWidth = [shared, in](int width) {
    return 2 * in + arrangeEntries(width - 2 * in, *shared, nullptr);
  };
  column.addItem(parts.leaf(hints, [&view = parts.view(), box, shared, in](const QRect& r) {
    view.piece(box).rect = r;
    std::vector<QRect> cells;
    arrangeEntries(r.width() - 2 * in, *shared, &cells);
    for (std::size_t i = 0; i < cells.size(); ++i)
      shared->place[i](cells[i].translated(r.x() + in, r.y() + in));
  }));
}

// A decoration of a decorations box: its icon with the count, its name; a tap opens `url`'s chooser.
void decorEntry(CardParts& parts, BoxEntries& entries, const QString& box, const QImage& icon,
                const QString& caption, const OutlinedText::Options& o, std::int64_t count,
                std::function<void()> onTap) {
  Piece tap;
  tap.name = box + "/entry";
  tap.text = caption;
  tap.level = static_cast<int>(count);
  tap.action = std::move(onTap);
  const int entry = parts.add(std::move(tap));
  const int iconPiece = parts.picture(icon);
  // A long name wraps to a second line at the same size.
  OutlinedText::Options wrapping = o;
  wrapping.maxLines = card_pictures::kNameLines;
  const int text = parts.text(caption, wrapping);
  const QFont font = OutlinedText::resolve(wrapping).first;
  // As a row of the icon and the name inside the entry.
  const ResultCardStyle& st = st::resultCard;
  constexpr int nameAt = st::resultCard.cell + st::resultCard.entryIconGap;
  const auto nameRect = [](const QRect& r) {
    const ResultCardStyle& st = st::resultCard;
    const QRect inner = r.adjusted(st.entryInset, st.entryInset, -st.entryInset, -st.entryInset);
    return QRect(inner.x() + nameAt, inner.y(), std::max(0, inner.width() - nameAt), inner.height());
  };
  const auto lines = [caption, font](int width) {
    return layoutTextBlock(caption, font, width, true, card_pictures::kNameLines, TextAlign::start, false);
  };
  entries.heights.emplace_back([lines](int width) {
    const ResultCardStyle& st = st::resultCard;
    const int room = std::max(0, width - 2 * st.entryInset - nameAt);
    return 2 * st.entryInset + std::max(st.cell, static_cast<int>(std::ceil(lines(room).size.height())));
  });
  entries.leastWidth =
      std::max(entries.leastWidth, 2 * st.entryInset + nameAt + card_pictures::leastNameWidth(caption, font));
  parts[entry].shown = [caption, font, nameRect](const QRect& r) {
    const QRect room = nameRect(r);
    const TextBlock block = fitTextBlock(caption, font, QSizeF(room.size()), true, card_pictures::kNameLines,
                                         TextAlign::start, false);
    // Placed as the text piece places it: at the left, in the middle from top to bottom.
    const QSize size(static_cast<int>(std::ceil(block.size.width())),
                     static_cast<int>(std::ceil(block.size.height())));
    return ResultCardView::ShownText{
        QRect(room.x(), room.y() + (room.height() - size.height()) / 2, size.width(), size.height()),
        block.lines};
  };
  entries.place.emplace_back([&view = parts.view(), entry, iconPiece, text, nameRect](const QRect& r) {
    const ResultCardStyle& st = st::resultCard;
    view.piece(entry).rect = r;
    const QRect inner = r.adjusted(st.entryInset, st.entryInset, -st.entryInset, -st.entryInset);
    view.piece(iconPiece).rect =
        QRect(inner.x(), inner.y() + (inner.height() - st.cell) / 2, st.cell, st.cell);
    view.piece(text).rect = nameRect(r);
  });
}

// A figure with its framed icon (none: `icon` is empty; `inner` its size in the frame), its
// tooltip and its tap, when given.
void statCell(CardParts& parts, QHBoxLayout& line, const QString& iconKey,
              const std::function<QWidget*()>& icon, const QString& value, const QString& tooltip,
              std::function<void()> onTap, int inner = st::resultCard.glyph) {
  QImage picture;
  if (icon) {
    const int cell = st::resultCard.cell;
    picture = card_pictures::picture(iconKey + "|" + themeKey(), QSize(cell, cell), [&] {
      return framed(icon(), SharedGame::strokeSubIconBg(), cell, inner);
    });
  }
  const StatCellPicture cell(picture, value);
  Piece shown;
  shown.paint = [cell](QPainter& painter, const QRect& r) { cell.paint(painter, r); };
  const int shownPiece = parts.add(std::move(shown));
  Piece figure;
  figure.name = "stats/figure";
  figure.text = value;
  figure.tooltip = tooltip;
  figure.action = std::move(onTap);
  const bool wraps = !figure.tooltip.isEmpty() || figure.action;
  const int figurePiece = parts.add(std::move(figure));
  // At least as wide as the value: a figure is never shortened, the icon gives way.
  Hints hints = CardLayoutItem::ofView(
      cell.sizeHint(), cell.minimumSizeHint(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred),
      QSize(cell.minimumWidth(), 0), QSize(cell.maximumWidth(), QWIDGETSIZE_MAX));
  // A tap or tooltip takes the whole room the cell's wrapper gets; the cell sits at its left.
  if (wraps) hints = wrapped(hints);
  line.addItem(parts.leaf(
      hints, [&view = parts.view(), shownPiece, figurePiece, widest = cell.maximumWidth()](const QRect& r) {
        const QRect cellRect(r.x(), r.y(), std::min(r.width(), widest), r.height());
        view.piece(shownPiece).rect = cellRect;
        view.piece(figurePiece).rect = r;
        view.piece(figurePiece).anchor = cellRect;
      }));
}

// The icon of a count of free slots: the slot size in white on a disc of the slot kind's colour,
// ringed in white, so the eight sizes and two kinds read apart at a glance.
QWidget* freeSlotIcon(int cell) {
  const bool weapon = cell > 4;
  BoxDecoration d;
  d.fill = weapon ? palette::slotWeapon : palette::slotArmour;
  d.borderWidth = st::resultCard.freeSlotRing;
  d.borderColor = palette::textOnDark;
  d.circle = true;
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.style = TextStyle()
                .withColor(palette::textOnDark)
                .withSize(st::resultCard.freeSlotTextPx)
                .withWeight(st::resultCard.freeSlotWeight);
  return new DecoratedBox(new OutlinedText(QString::number(weapon ? cell - 4 : cell), o), d);
}

// The name of free slots of one cell: "Armour slots" or "Weapon slots" and the size.
QString freeSlotName(int cell) {
  return QString::fromStdString(Local::getEmptySlotName(cell) + Local::getDecorSizeName(cell));
}

}  // namespace

void addSkillsBox(CardParts& parts, QVBoxLayout& column, const GearBuildSummary& summary, bool weapon) {
  IdMap<std::int64_t> wanted;
  for (const SkillConditionPtr& c : BuildOption::preset().skill) {
    if (c && !wanted.contains(c->skillId)) wanted.insert_or_assign(c->skillId, c->level);
  }
  const char* name = weapon ? "weaponSkills" : "otherSkills";
  const int box = tintedBox(parts, weapon ? palette::weaponBoxTint : palette::armourBoxTint, name);
  BoxEntries entries;
  for (const GemNumberSelection& entry : summary.getSkillDetails(weapon)) {
    if (entry.defineId == 0) continue;
    const DataTDRow* row = summary_rows::skillRow(entry.defineId);
    const auto wantedIt = wanted.find(entry.defineId);
    SkillEntryPicture::Levels levels;
    levels.reached = static_cast<int>(entry.number);
    levels.wanted = static_cast<int>(wantedIt == wanted.end() ? 0 : wantedIt->second);
    levels.normalCap = static_cast<int>(row ? SkillRow::levelCapMin(*row) : entry.number);
    levels.extendedCap = static_cast<int>(row ? SkillRow::levelCapMax(*row) : entry.number);
    const std::int64_t id = entry.defineId;
    const SkillEntryPicture picture(skillIcon(row), QString::fromStdString(Local::getSkillName(id)), levels);
    Piece p;
    p.name = QString(name) + "/entry";
    p.text = picture.name();
    p.level = levels.reached;
    p.action = [id] {
      openUrl("app://sub/choose/simulator/skillcommondata?highlight=" + std::to_string(id));
    };
    p.paint = [picture](QPainter& painter, const QRect& r) { picture.paint(painter, r); };
    p.shown = [picture](const QRect& r) {
      return ResultCardView::ShownText{picture.nameBox(r), picture.shownName(r).lines};
    };
    const int piece = parts.add(std::move(p));
    entries.heights.emplace_back([picture](int width) { return picture.heightForWidth(width); });
    entries.leastWidth = std::max(entries.leastWidth, picture.leastWidth());
    entries.place.emplace_back([&view = parts.view(), piece](const QRect& r) { view.piece(piece).rect = r; });
  }
  addBox(parts, column, box, std::move(entries));
}

void addDecorsBox(CardParts& parts, QVBoxLayout& column, const GearBuild& build, bool weapon) {
  const IdMap<std::int64_t> gems = build.getGems(weapon);
  std::vector<std::pair<std::int64_t, std::int64_t>> sorted(gems.begin(), gems.end());
  std::sort(sorted.begin(), sorted.end());
  const char* name = weapon ? "weaponDecors" : "otherDecors";
  const int box = tintedBox(parts, weapon ? palette::weaponBoxTint : palette::armourBoxTint, name);
  BoxEntries entries;
  for (const auto& [id, count] : sorted) {
    if (id < 0) {
      const std::int64_t skill = -id / 10;
      const std::int64_t level = -id % 10;
      const auto source = GearBuildSummary::templateSourceDecor(id);
      const int size = source ? static_cast<int>(source->gemSize) : 1;
      OutlinedText::Options o;
      o.strokeWidth = st::resultCard.templateDecorStroke;
      o.strokeColor = SharedColor::primaryColor;
      o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      o.style = AppTheme::cur().body.withColor(palette::templateGreen).withWeight(700);
      const QImage icon = decorIconWithCount(
          QStringLiteral("template|%1").arg(size),
          [size] { return shared_wiki_widgets::buildDecorIcon(size, palette::templateGreen); }, count);
      decorEntry(parts, entries, name, icon, skillCaption(skill, level), o, count,
                 [id] { openUrl(result_card::templateDecorUrl(id)); });
      continue;
    }
    const DataTDRow* row = summary_rows::decorRow(id);
    const int slot = row ? static_cast<int>(summary_rows::intOr(*row, "_SlotLevelAcc", 1)) : 0;
    const int colour = row ? static_cast<int>(summary_rows::intOr(*row, "_IconColor", 0)) : 0;
    const QImage icon = decorIconWithCount(
        row ? QStringLiteral("decor|%1|%2").arg(slot).arg(colour) : QStringLiteral("missing"),
        [row, slot, colour]() -> QWidget* {
          return row ? shared_wiki_widgets::buildDecorIcon(slot, shared_widgets::getGameColorById(colour))
                     : shared_wiki_widgets::getAssetImage(QString());
        },
        count);
    decorEntry(parts, entries, name, icon, QString::fromStdString(Local::getDecorName(id)), boldOptions(),
               count, [id] { openUrl("app://sub/choose/my/accessorydata?highlight=" + std::to_string(id)); });
  }
  addBox(parts, column, box, std::move(entries));
}

void addStatsBlock(CardParts& parts, QVBoxLayout& column, const GearBuildSummary& summary) {
  Piece block;
  block.name = "stats";
  const int blockPiece = parts.add(std::move(block));
  QVBoxLayout* rows = parts.column(column, st::resultCard.statLineGap, blockPiece);
  auto* resists = new QHBoxLayout();
  rows->addLayout(resists);
  for (int i = 0; i < 5; ++i) {
    statCell(parts, *resists, QStringLiteral("element|%1").arg(i + 1),
             [i] { return SharedGame::buildElementIcon(i + 1); },
             QString::number(summary.resists[static_cast<std::size_t>(i)]),
             QString::fromStdString(Local::getElementResistName(i)), {});
  }
  for (int kind = 0; kind < 2; ++kind) {
    auto* line = new QHBoxLayout();
    rows->addLayout(line);
    for (int size = 1; size <= 4; ++size) {
      const int cell = size + kind * 4;
      // A figure like the others: a press names it. (The skill chooser a tap used to open has no
      // filter for slots, so it only ever showed every skill.)
      statCell(
          parts, *line, QStringLiteral("freeslot|%1").arg(cell), [cell] { return freeSlotIcon(cell); },
          QString::number(summary.emptySlots[static_cast<std::size_t>(cell)]), freeSlotName(cell), {},
          st::resultCard.freeSlotIcon);
    }
    if (kind == 0) {
      // A template piece counts the highest defence of the pieces it stands for: the build has
      // up to this much (the build editor shows the least, without the template's piece).
      statCell(parts, *line, QStringLiteral("defence"),
               [] { return shared_wiki_widgets::getAssetImage("ui/icon_defense"); },
               (summary.templateArmour ? QStringLiteral("≤") : QString()) + QString::number(summary.defence),
               keyText("StatusUI_Head_02", "防御力"), {});
    } else {
      statCell(parts, *line, QString(), {}, QString(), {}, {});
    }
  }
}

}  // namespace result_card
