/*
 * Builds the small marks of entry list cards from one constant style record: a rarity badge, that
 * badge stacked over a slot strip, and three name builders. Each name builder returns a closure
 * that takes the already-built name widget and wraps it in a row with one fixed mark: an empty
 * square after the name, a star and level number before it, or a chapter tag before it. Every row
 * and column here gets its layout from `line`, so the spaces between parts come from the style's
 * gaps and from whatever kit_detail::flush sets.
 */
#include "features/wiki/views/entry_marks.h"

#include <QtCore/QMargins>
#include <QtWidgets/QBoxLayout>

#include <algorithm>

#include "domain/wiki/values/entry_values.h"
#include "features/wiki/views/attr_chips.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"

namespace {

// The marks beside an entry's name and over its slots in a list card.
struct EntryMarkStyle {
  int rarityTextPx = tok::textBody;
  int rarityWeight = 700;
  qreal rarityStroke = 2.5;
  int nameGap = tok::gapSmall;  // between the name and the square kept after it, or the quest's level
  int nameSquare = 16;          // room kept after a name, where others show a mark
  int questStar = 16;
  QMargins questMarkPadding{0, 2, 0, 0};  // around the quest level's star and number
  int chapterGap = 8;                     // after a mission's chapter tag
};
// One shared instance; the closures returned below read it each time they run, so changing a
// default here changes every card built afterwards.
constexpr EntryMarkStyle kEntryMarkStyle{};

// Installs the new layout on `box` and passes it through kit_detail::flush before returning it, so
// every row and column in this file starts from the same settings.
QBoxLayout* line(QWidget* box, QBoxLayout::Direction direction) {
  auto* layout = new QBoxLayout(direction, box);
  kit_detail::flush(layout);
  return layout;
}

// A blank box that only holds room; nameGapBox puts it after the name so the name ends where it
// ends in rows that do show a mark there.
QWidget* emptySquare(int size) {
  auto* box = kit_detail::plainBox();
  box->setFixedSize(size, size);
  return box;
}

}  // namespace

// Starts from the rarity colour and falls back to palette::textOnDark when getRarityColor gives
// none for this rarity.
QColor EntryMarks::rarityBadgeColor(std::int64_t rarity) {
  QColor color = shared_wiki_widgets::getRarityColor(static_cast<int>(rarity)).value_or(palette::textOnDark);
  float h = 0, s = 0, l = 0, a = 0;
  color.getHslF(&h, &s, &l, &a);
  // Adds 0.2 to the HSL lightness and caps it at 1, keeping hue, saturation and alpha: lightness
  // 0.5 becomes 0.7, and 0.9 becomes 1.0.
  return QColor::fromHslF(h, s, std::min(1.0F, l + 0.2F), a);
}

// The text comes from EntryValues::rarityBadgeText, the fill from rarityBadgeColor and the outline
// from SharedColor::primaryColor at the style's stroke width.
QWidget* EntryMarks::rarityBadge(std::int64_t rarity) {
  const EntryMarkStyle& st = kEntryMarkStyle;
  QWidget* badge = shared_widgets::buildOutlinedFixedText(
      wiki_detail::qs(EntryValues::rarityBadgeText(rarity)), SharedColor::primaryColor,
      AppTheme::cur()
          .body.withSize(st.rarityTextPx)
          .withWeight(st.rarityWeight)
          .withColor(rarityBadgeColor(rarity)),
      st.rarityStroke);
  badge->setObjectName(QStringLiteral("rarityBadge"));
  return badge;
}

// Adding slotStrip to the column's layout reparents it to the column, so the returned column owns
// both the new badge and the strip; both are centred horizontally with no stretch.
QWidget* EntryMarks::badgeOverSlots(std::int64_t rarity, QWidget* slotStrip) {
  auto* column = kit_detail::plainBox();
  QBoxLayout* layout = line(column, QBoxLayout::TopToBottom);
  layout->addWidget(rarityBadge(rarity), 0, Qt::AlignHCenter);
  layout->addWidget(slotStrip, 0, Qt::AlignHCenter);
  return column;
}

// The closure captures nothing, so one builder can wrap any number of names. The name takes
// stretch 1 and so all spare width, which keeps the square at the right edge.
NameBuilder EntryMarks::nameGapBox() {
  return [](QWidget* name) {
    auto* row = kit_detail::plainBox();
    QBoxLayout* layout = line(row, QBoxLayout::LeftToRight);
    layout->addWidget(name, 1);
    layout->addSpacing(kEntryMarkStyle.nameGap);
    layout->addWidget(emptySquare(kEntryMarkStyle.nameSquare));
    return row;
  };
}

// Captures `level` by value; the level colour is looked up each time the closure runs, and the
// star and the number both use it.
NameBuilder EntryMarks::questLevel(std::int64_t level) {
  return [level](QWidget* name) {
    const QColor color = SharedColors::getQuestLevelColor(level);
    auto* marker = kit_detail::plainBox();
    QBoxLayout* markerLayout = line(marker, QBoxLayout::LeftToRight);
    markerLayout->setContentsMargins(kEntryMarkStyle.questMarkPadding);
    markerLayout->addWidget(shared_wiki_widgets::buildWikiStars(1, 1, color, kEntryMarkStyle.questStar), 0,
                            Qt::AlignTop);
    QWidget* number = shared_wiki_widgets::buildCommonText(
        QString::number(level), AppTheme::defaultTextStyle().withWeight(700).withColor(color), 1);
    number->setObjectName(QStringLiteral("questLevel"));
    markerLayout->addWidget(number, 0, Qt::AlignTop);

    auto* row = kit_detail::plainBox();
    QBoxLayout* layout = line(row, QBoxLayout::LeftToRight);
    // The marker is top-aligned in the row, so it stays at the top when the name is taller than
    // the marker.
    layout->addWidget(marker, 0, Qt::AlignTop);
    layout->addSpacing(kEntryMarkStyle.nameGap);
    layout->addWidget(name, 1);
    return row;
  };
}

// The label is copied into the closure. The tag keeps its natural width and the name stretches to
// fill the rest of the row.
NameBuilder EntryMarks::missionChapter(const QString& chapterLabel) {
  return [chapterLabel](QWidget* name) {
    auto* row = kit_detail::plainBox();
    QBoxLayout* layout = line(row, QBoxLayout::LeftToRight);
    QWidget* tag = SharedGame::buildTag(chapterLabel);
    tag->setObjectName(QStringLiteral("chapterTag"));
    layout->addWidget(tag);
    layout->addSpacing(kEntryMarkStyle.chapterGap);
    layout->addWidget(name, 1);
    return row;
  };
}
