// The detail-page members of SharedGame and the shared texts and stars of the wiki.
#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <exception>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/mission_row.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/quest_row.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/image_views.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/init.h"
#include "ui/shell/nav.h"

using wiki_detail::boxLayout;
using wiki_detail::fixedBox;
using wiki_detail::lineBox;
using wiki_detail::qs;
using wiki_detail::wikiLog;

namespace {

// A detail page's collapsible group: the caption band with its text and open/closed arrow.
struct CaptionBandStyle {
  // The band picture's fixed width. With arrowAt 270 and an arrow of 20 the arrow ends at 290,
  // inside the 300 band, so a change to the arrow or the band must keep arrowAt + arrow within
  // this width.
  int width = 300;  // the band picture
  // The fixed box the caption text is fitted into, laid over the band's left end; the text is
  // sized to this box rather than widening the band.
  QSize caption{200, 30};
  QMargins captionPadding{5, 5, 5, 5};
  int arrow = 20;
  int arrowAt = 270;                      // the arrow, from the band's left end
  QMargins padding{0, 1, 0, 1};           // above and below the band
  // Set on the group's outer column in buildDetailGroup, so it surrounds both the band and the
  // children below it.
  QMargins groupPadding{0, 2, 0, 2};      // around the whole group
  int subCaptionTextPx = tok::textLarge;  // a sub-group's caption on its divider
  QMargins subPadding{8, 10, 8, 10};      // around a sub-group's divider
};
// One shared constant instance; buildDetailGroup, buildCollapseGroup and buildDetailSubGroup all
// read their sizes from it, so a change here moves every detail group at once.
constexpr CaptionBandStyle kCaptionBandStyle{};

// A detail property: the caption cell and the value cell side by side.
struct PropertyStyle {
  int minHeight = 24;
  // The caption cell gets exactly this width; the value cell is added with stretch 1 and takes
  // whatever width the row has left.
  int captionWidth = 100;
  QMargins captionPadding{8, 5, 8, 2};
  int captionMinTextPx = tok::textMin;
  qreal border = 0.6;  // both cells' frame
  QMargins valuePadding{2, 2, 2, 2};
  QMargins valueTextPadding{0, 3, 0, 0};
  // The value text is kept to one line and may shrink as far as this size to fit it.
  int valueMinTextPx = tok::textTiny;
  int rarityTextPx = tok::textBody;
  int rarityWeight = 600;
  // Outline width of the "RARE n" text, drawn in primaryColor by buildRarityProperty.
  qreal rarityStroke = 4;
};
constexpr PropertyStyle kPropertyStyle{};

// A related-entry row: the icon cell, the name with its tags, and the value at the end.
struct RelatedEntryStyle {
  // The icon of 28 sits centred in a cell of 36, leaving 4 on each side for the stroked background
  // behind it.
  int iconCell = 36;
  int icon = 28;
  qreal iconNumStroke = tok::thickOutline;
  // Right and bottom margins of the count layer, which is aligned to the cell's bottom-right
  // corner, so the count sits 3 in from both edges.
  QMargins iconNumAt{0, 0, 3, 3};  // the count over the icon, from the cell's bottom-right
  int nameGap = tok::gapSmall;     // between the icon cell and the name
  int tagGap = tok::gapSmall;      // after a tag
  int valueGap = 8;                // after the value, and after a quest's level
  QMargins padding{2, 2, 2, 2};
  int questStar = 16;
  int questLevelTextPx = tok::textBody;
  int questLevelWeight = 700;
  // Used three times for the recipe arrow: the width and height of its fixed box and the size of
  // the icon inside it.
  int recipeArrow = 20;  // between a recipe's inputs and outputs
};
constexpr RelatedEntryStyle kRelatedEntryStyle{};

// Table cells, and the tip line with its icon.
struct DetailCellStyle {
  QMargins padding{3, 3, 3, 3};
  QMargins margin{1, 1, 1, 1};
  // Only the text cells buildSimpleTable makes itself get this width; views the caller supplies
  // keep their own.
  int width = 60;  // a simple table's cell
  int minTextPx = tok::textTiny;
  QMargins tipPadding{5, 5, 5, 5};
  QMargins tipIconPadding{1, 1, 6, 1};
  int tipEndGap = tok::gap;  // after the tip's text
  int tipTextPx = tok::textLarge;
};
constexpr DetailCellStyle kDetailCellStyle{};

// The wiki's common outlined texts and a rank's stars.
struct DetailPartsStyle {
  qreal textStroke = tok::thickOutline;  // the outline of the wiki's common texts
  int rankStar = 12;                     // a rank's stars, each half over the one before
};
constexpr DetailPartsStyle kDetailPartsStyle{};

// The one star picture that buildWikiStars and buildStars draw, tinted differently by each.
constexpr char kStarImage[] = "img_icon_item/img_icon_item_248";

}  // namespace

using wiki_detail::emptyView;
using wiki_detail::rowOrLog;
using wiki_detail::storedInt;

// Levels up to 3, zero and negatives included, get questLow; 4 and above get questHigh.
// buildRelatedQuest paints both the star and the level number with this colour.
QColor SharedColors::getQuestLevelColor(std::int64_t level) {
  return level <= 3 ? palette::questLow : palette::questHigh;
}

namespace shared_wiki_widgets {

// Turns an icon reference's tint into a colour for getAssetImage: no colour for none, otherwise a
// game colour by id or a rarity colour, with the stored value cast to int. The return after the
// switch covers a kind value outside the listed ones.
std::optional<QColor> assetRefTint(const ImageTint& tint) {
  switch (tint.kind) {
    case ImageTint::Kind::none:
      return std::nullopt;
    case ImageTint::Kind::gameColor:
      return shared_widgets::getGameColorById(static_cast<int>(tint.value));
    case ImageTint::Kind::rarity:
      return getRarityColor(static_cast<int>(tint.value));
  }
  return std::nullopt;
}

// Draws an AssetImageRef as a view: the name becomes a QString and the tint goes through
// assetRefTint, so an untinted reference is drawn without a colour.
QWidget* assetRefImage(const AssetImageRef& ref) {
  return getAssetImage(QString::fromStdString(ref.name), assetRefTint(ref.tint));
}

// The translucent fill (alpha 96) behind value cells, related-entry rows, recipe panels and plain
// table cells.
QColor panelColor() {
  return kit_detail::withAlpha(SharedColor::contrastColor, 96);
}

// The shared look for short wiki texts: left-aligned, vertically centred and outlined in
// primaryColor at the common stroke width. buildRate and the quest level both use it.
QWidget* buildCommonText(const QString& text, const TextStyle& style, int maxLines) {
  OutlinedText::Options o;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.maxLines = maxLines;
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = kDetailPartsStyle.textStroke;
  o.style = style;
  return shared_widgets::buildOutlinedText(text, o);
}

// Only in debug mode does the id follow the name, so name "Potion" with id 12 gives "Potion [12]";
// otherwise the name is returned unchanged.
QString nameWithDebugId(const QString& name, std::int64_t id) {
  if (!Init::debugMode()) return name;
  return name + QStringLiteral(" [") + QString::number(id) + QStringLiteral("]");
}

// Lays out `count` stars in a row; the first `filled` take `color` and the rest take starEmpty. A
// `filled` above `count` colours every star, and a count of zero or less gives an empty row.
QWidget* buildWikiStars(int count, int filled, const QColor& color, int size) {
  auto* row = lineBox(QBoxLayout::LeftToRight);
  for (int i = 0; i < count; ++i) {
    auto* star = getAssetImage(kStarImage, i < filled ? color : palette::starEmpty);
    star->setFixedSize(size, size);
    boxLayout(row)->addWidget(star);
  }
  return row;
}

}  // namespace shared_wiki_widgets

using shared_wiki_widgets::buildCommonText;
using shared_wiki_widgets::panelColor;

// --- Groups ----------------------------------------------------------------------------------

QWidget* SharedGame::buildDetailGroup(const QString& caption, const std::vector<QWidget*>& children,
                                      const std::string& key, std::function<void(bool)> onChanged,
                                      int columnWidth) {
  // A missing stored value means expanded, so a group opens the first time its key is seen.
  const bool collapsed = persist::getBool(key).value_or(false);
  auto* group = lineBox(QBoxLayout::TopToBottom, kCaptionBandStyle.groupPadding);
  // The tap writes the opposite of the state read when this view was built and reports that value.
  // The view does not change itself, so showing the new state is up to onChanged or a later
  // rebuild that rereads the key.
  auto toggle = [key, collapsed, onChanged = std::move(onChanged)] {
    persist::setBool(key, !collapsed);
    if (onChanged) onChanged(!collapsed);
  };
  // The band is always shown; the arrow inside it reflects `collapsed`.
  boxLayout(group)->addWidget(buildCollapseGroup(caption, std::move(toggle), collapsed));
  if (!collapsed) {
    auto* column = lineBox(QBoxLayout::TopToBottom);
    for (QWidget* child : children) boxLayout(column)->addWidget(child);
    if (columnWidth > 0) {
      // At most that wide at the left, or narrower in a drawer with less room (a narrow window):
      // a fixed width would run past the drawer's edge, which does not scroll sideways. The
      // stack measures the column's height at the width it gets, so wrapped texts inside keep
      // all their lines.
      column->setMaximumWidth(columnWidth);
      auto* holder = new StackBox();
      holder->addLayer(column);
      boxLayout(group)->addWidget(holder);
    } else {
      boxLayout(group)->addWidget(column);
    }
  } else {
    // The caller may have built them; they are not shown.
    for (QWidget* child : children) delete child;
  }
  return group;
}

// Stacks three left-aligned layers: the band picture at its fixed width, the caption box, and the
// arrow 270 in from the left. The whole stack is one tap target, padded above and below.
QWidget* SharedGame::buildCollapseGroup(const QString& caption, std::function<void()> onTap, bool collapsed) {
  const CaptionBandStyle& st = kCaptionBandStyle;
  auto* stack = new StackBox();
  auto* band = captionBGHalf();
  band->setFixedWidth(st.width);
  stack->addLayer(band, Qt::AlignLeft);
  AutoSizeText::Options o;
  o.style = AppTheme::cur().groupCaption;
  // The smallest font size is set to the style's own size, or 14 where the style sets none.
  o.minFontSize = o.style.size.value_or(14);
  o.maxLines = 1;
  auto* text = new AutoSizeText(caption, o);
  text->setObjectName(QStringLiteral("caption"));
  auto* captionBox = fixedBox(st.caption.width(), st.caption.height(), text);
  captionBox->layout()->setContentsMargins(st.captionPadding);
  stack->addLayer(captionBox, Qt::AlignLeft | Qt::AlignVCenter);
  // Points up while collapsed and down while open.
  auto* arrow = new StandardIconView(collapsed ? StandardIcon::arrowUp : StandardIcon::arrowDown, st.arrow,
                                     SharedColor::contrastColor);
  arrow->setObjectName(QStringLiteral("arrow"));
  stack->addLayer(arrow, Qt::AlignLeft | Qt::AlignVCenter, QMargins(st.arrowAt, 0, 0, 0));
  auto* well = new InkWell(stack, std::move(onTap));
  auto* bar = lineBox(QBoxLayout::TopToBottom, st.padding);
  boxLayout(bar)->addWidget(well);
  return bar;
}

// A sub-group heading: one line of centred caption text set into a horizontal divider and padded
// on all sides.
QWidget* SharedGame::buildDetailSubGroup(const QString& text) {
  AutoSizeText::Options o;
  o.style = TextStyle{}.withSize(kCaptionBandStyle.subCaptionTextPx).withColor(SharedColor::primaryColor);
  o.minFontSize = kCaptionBandStyle.subCaptionTextPx;
  o.maxLines = 1;
  o.alignment = Qt::AlignCenter;
  auto* line = shared_widgets::buildHorizontalDivider(new AutoSizeText(text, o));
  auto* box = lineBox(QBoxLayout::TopToBottom, kCaptionBandStyle.subPadding);
  boxLayout(box)->addWidget(line);
  return box;
}

// --- Properties ------------------------------------------------------------------------------

QWidget* SharedGame::buildProperty(const QString& caption, const PropertyOptions& options) {
  const PropertyStyle& st = kPropertyStyle;
  auto* row = lineBox(QBoxLayout::LeftToRight);
  // The row, and the value cell further down, are each kept at least this high.
  row->setMinimumHeight(st.minHeight);

  AutoSizeText::Options co;
  co.style = AppTheme::cur().caption.withColor(SharedColor::contrastColor);
  co.minFontSize = st.captionMinTextPx;
  co.alignment = Qt::AlignLeft | Qt::AlignTop;
  auto* captionText = new AutoSizeText(caption, co);
  captionText->setObjectName(QStringLiteral("caption"));
  // The caption cell is filled and framed in primaryColor with its text in contrastColor, the
  // reverse of the value cell's colours.
  auto* captionCell = wiki_detail::panelBox(captionText, SharedColor::primaryColor, st.border,
                                            SharedColor::primaryColor, st.captionPadding, {});
  captionCell->setFixedWidth(st.captionWidth);
  boxLayout(row)->addWidget(captionCell);

  // A caller's valueWidget takes precedence: `value` and `valueColor` are then ignored, and the
  // text view below is built only when there is no valueWidget.
  QWidget* content = options.valueWidget;
  if (content == nullptr) {
    AutoSizeText::Options vo;
    vo.style = AppTheme::cur().caption.withColor(options.valueColor.value_or(SharedColor::primaryColor));
    vo.minFontSize = st.valueMinTextPx;
    vo.maxLines = 1;
    vo.alignment = Qt::AlignCenter;
    vo.textAlign = TextAlign::center;
    // A property without a value shows an empty text, so the cell still keeps its size and frame.
    auto* text = new AutoSizeText(options.value.value_or(QString()), vo);
    text->setObjectName(QStringLiteral("value"));
    content = lineBox(QBoxLayout::TopToBottom, st.valueTextPadding);
    boxLayout(content)->addWidget(text);
  }
  auto* holder = lineBox(QBoxLayout::TopToBottom);
  boxLayout(holder)->addWidget(content, 0, Qt::AlignCenter);
  auto* valueCell =
      wiki_detail::panelBox(holder, panelColor(), st.border, SharedColor::primaryColor, st.valuePadding, {});
  valueCell->setMinimumHeight(st.minHeight);
  QWidget* valueView = valueCell;
  // With a callback, the whole framed value cell becomes the tap target; the object name goes on
  // whichever view ends up in the row.
  if (options.callback) valueView = new InkWell(valueCell, options.callback);
  valueView->setObjectName(QStringLiteral("valueCell"));
  // Stretch 1 lets the value cell fill the width that the fixed-width caption cell leaves.
  boxLayout(row)->addWidget(valueView, 1);
  return row;
}

QWidget* SharedGame::buildRarityProperty(int rarity) {
  // The fill is the rarity colour, or contrastColor for a rarity without one, lightened by 0.2 in
  // HSL lightness and capped at 1: a lightness of 0.5 becomes 0.7, and 0.9 becomes 1.0.
  QColor fill = shared_wiki_widgets::getRarityColor(rarity).value_or(SharedColor::contrastColor);
  float h = 0, s = 0, l = 0, a = 0;
  fill.getHslF(&h, &s, &l, &a);
  fill = QColor::fromHslF(h, s, std::min(1.0F, l + 0.2F), a);
  OutlinedText::Options o;
  o.style = AppTheme::cur()
                .body.withSize(kPropertyStyle.rarityTextPx)
                .withWeight(kPropertyStyle.rarityWeight)
                .withColor(fill);
  // The outline at full strength: the lightened rarity colours read at 6:1 and more on it, where at
  // 75 % over the light cell it let the brightest cells through (RARE 9 read at 2.8:1 to 3.2:1).
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = kPropertyStyle.rarityStroke;
  // The label shows the rarity plus one: rarity 0 reads "RARE 1" and rarity 8 reads "RARE 9".
  auto* value = shared_widgets::buildOutlinedText(QStringLiteral("RARE ") + QString::number(rarity + 1), o);
  value->setObjectName(QStringLiteral("rarity"));
  PropertyOptions po;
  po.valueWidget = value;
  return buildProperty(qs(Local::tr("loc_qyrn_rarity", {.def = "稀有度"})), po);
}

// Wraps the html in one paragraph styled by `style`, or by a 14px centred default when none is
// given; the css string is inserted exactly as given.
QWidget* SharedGame::buildPropertyRubyText(const QString& html, const std::optional<QString>& style) {
  const QString css = style.value_or(QStringLiteral("font-size=14px;text-align=center"));
  return buildRubyText(QStringLiteral("<p style=\"") + css + QStringLiteral("\">") + html +
                       QStringLiteral("</p>"));
}

// --- Linked entries --------------------------------------------------------------------------

QWidget* SharedGame::buildRelatedEntry(std::int64_t id, const std::string& table,
                                       const RelatedEntryOptions& options) {
  // Without an entry to show, the caller's views have no place: they go with the call.
  const auto nothing = [&options] {
    // The lambda captures `options` by reference and each failing path calls it once before
    // returning, so each caller view is deleted once.
    delete options.nameSuffix;
    delete options.value;
    return emptyView();
  };
  // A table without a descriptor is logged, and the caller gets an empty view rather than null.
  const auto entry = DataEntry::of(table);
  if (entry == nullptr) {
    wikiLog().warning("no entry descriptor for table " + table);
    return nothing();
  }
  // A missing row also ends in the empty view.
  DataTDRow* row = rowOrLog(table, id);
  if (row == nullptr) return nothing();

  // The name passes through three steps in order: the entry's name, then the caller's nameMod,
  // then the debug id. nameMod therefore never sees the id suffix.
  QString name = entry->entryName(*row);
  if (options.nameMod) name = options.nameMod(name);
  name = shared_wiki_widgets::nameWithDebugId(name, id);
  TappableTextOptions to;
  to.maxLines = 2;
  // The name may wrap onto a second line before it is limited.
  QWidget* nameView = buildTappableText(name, to);
  nameView->setObjectName(QStringLiteral("entryName"));
  // nameWidgetMod receives the name view and returns the view that replaces it; the quest and
  // mission rows use it to put tags above the name.
  if (options.nameWidgetMod) nameView = options.nameWidgetMod(nameView);

  const RelatedEntryStyle& st = kRelatedEntryStyle;
  auto* iconStack = new StackBox();
  iconStack->addBackground(strokeIconBg());
  // The entry builds a new icon view, which is forced to 28 square and centred over the stroked
  // background.
  QWidget* icon = entry->icon(*row);
  icon->setFixedSize(st.icon, st.icon);
  iconStack->addLayer(icon, Qt::AlignCenter);
  // The count, such as a recipe's quantity, is laid over the icon's bottom-right corner as
  // outlined text.
  if (options.iconNum) {
    OutlinedText::Options no;
    no.style = AppTheme::cur().caption.withColor(SharedColor::contrastColor);
    no.strokeColor = SharedColor::primaryColor;
    no.strokeWidth = st.iconNumStroke;
    auto* num = shared_widgets::buildOutlinedText(*options.iconNum, no);
    num->setObjectName(QStringLiteral("iconNum"));
    iconStack->addLayer(num, Qt::AlignRight | Qt::AlignBottom, st.iconNumAt);
  }
  iconStack->setFixedSize(st.iconCell, st.iconCell);

  auto* line = lineBox(QBoxLayout::LeftToRight);
  boxLayout(line)->addWidget(iconStack);
  auto* nameBox = lineBox(QBoxLayout::LeftToRight, QMargins(st.nameGap, 0, 0, 0));
  // The name takes the spare width with stretch 1; a nameSuffix placed after it keeps its own
  // size.
  boxLayout(nameBox)->addWidget(nameView, 1);
  if (options.nameSuffix != nullptr) boxLayout(nameBox)->addWidget(options.nameSuffix);
  boxLayout(line)->addWidget(nameBox, 1);
  // A value view and a value text may both appear, in that order at the end of the row, each
  // followed by the gap of 8.
  if (options.value != nullptr) {
    boxLayout(line)->addWidget(options.value);
    boxLayout(line)->addSpacing(st.valueGap);
  }
  if (options.valueText) {
    AutoSizeText::Options vo;
    vo.style = AppTheme::cur().label;
    vo.minFontSize = vo.style.size.value_or(14);
    vo.maxLines = 1;
    auto* text = new AutoSizeText(*options.valueText, vo);
    text->setObjectName(QStringLiteral("valueText"));
    boxLayout(line)->addWidget(text);
    boxLayout(line)->addSpacing(st.valueGap);
  }
  // The address is copied into the tap handler and is also stored as the "entryUrl" property on
  // the tap target.
  const QString url = entry->url(*row);
  auto* well = new InkWell(line, [url] { Nav::navigate(url); });
  well->setProperty("entryUrl", url);
  return wiki_detail::panelBox(well, panelColor(), 0, QColor(), {}, st.padding);
}

// The quest row is read here only for its level and source; buildRelatedEntry fetches it again by
// the same id. Without the row, `value` is owned by this call and is deleted.
QWidget* SharedGame::buildRelatedQuest(std::int64_t questId, QWidget* value) {
  DataTDRow* row = rowOrLog("quests", questId);
  if (row == nullptr) {
    delete value;
    return emptyView();
  }
  // A missing level or source reads as 0, and level 0 then gets the low colour.
  const std::int64_t level = storedInt(QuestRow::level(*row), 0);
  const std::int64_t source = storedInt(QuestRow::source(*row), 0);
  const QColor color = SharedColors::getQuestLevelColor(level);
  RelatedEntryOptions o;
  o.value = value;
  // Builds the name as a column: the source tag on top, then a line holding one filled star and
  // the level number in the level's colour, followed by the name view itself.
  o.nameWidgetMod = [level, source, color](QWidget* name) {
    const RelatedEntryStyle& st = kRelatedEntryStyle;
    auto* column = lineBox(QBoxLayout::TopToBottom);
    auto* tagBox = lineBox(QBoxLayout::LeftToRight, QMargins(0, 0, st.tagGap, 0));
    boxLayout(tagBox)->addWidget(buildTag(qs(Local::getQuestSourceName(source))));
    boxLayout(column)->addWidget(tagBox, 0, Qt::AlignLeft);
    auto* line = lineBox(QBoxLayout::LeftToRight);
    boxLayout(line)->addWidget(shared_wiki_widgets::buildWikiStars(1, 1, color, st.questStar));
    auto* levelText = buildCommonText(
        QString::number(level),
        AppTheme::cur().body.withSize(st.questLevelTextPx).withColor(color).withWeight(st.questLevelWeight));
    levelText->setObjectName(QStringLiteral("questLevel"));
    boxLayout(line)->addWidget(levelText);
    boxLayout(line)->addSpacing(st.valueGap);
    boxLayout(line)->addWidget(name, 1);
    boxLayout(column)->addWidget(line);
    return column;
  };
  return buildRelatedEntry(questId, "quests", o);
}

// Returns the 1-based position of missionId among the activity's missions, counting each run of
// consecutive objectives with the same mission_id once. With mission ids 5, 5, 7, 9 and missionId
// 7, it counts 5 as 1, skips the second 5, counts 7 as 2 and stops, giving 2. An id that is not
// found gives the number of runs (3 here), and an activity without related objectives gives 0.
int SharedGame::missionPosition(const DataTDRow& activity, std::int64_t missionId) {
  const auto* objectives = activity.related("activities_objectives");
  int counter = 0;
  // `previous` starts at -1, the same value a missing mission_id reads as, so leading objectives
  // without one are skipped rather than counted.
  std::int64_t previous = -1;
  if (objectives == nullptr) return counter;
  for (const DataTDRow* objective : *objectives) {
    const std::int64_t mission = storedInt(objective->getField("mission_id"), -1);
    if (mission == previous) continue;
    ++counter;
    previous = mission;
    if (mission == missionId) break;
  }
  return counter;
}

QWidget* SharedGame::buildRelatedMission(std::int64_t activityId, std::int64_t missionId, QWidget* value) {
  DataTDRow* row = rowOrLog("activities", activityId);
  if (row == nullptr) {
    delete value;
    return emptyView();
  }
  const int counter = missionPosition(*row, missionId);
  // A chapter of -1 marks a mission with no parent chapter; its name is then shown without a
  // number or position.
  const TdValue parentChapter = MissionRow::missionChapter(*row, 0);
  const bool noParent = parentChapter == TdValue(std::int64_t{-1});
  const QString number = qs(MissionRow::missionNumberName(*row));
  const std::int64_t sideFlag = storedInt(MissionRow::isSideMission(*row), 0);
  RelatedEntryOptions o;
  o.value = value;
  // Otherwise the number goes before the name and the position after it: number "2", name "Hunt"
  // and counter 3 give " 2 Hunt [3]", with a leading space.
  o.nameMod = [noParent, number, counter](const QString& name) {
    if (noParent) return name;
    return QStringLiteral(" ") + number + QStringLiteral(" ") + name + QStringLiteral(" [") +
           QString::number(counter) + QStringLiteral("]");
  };
  // The tag above the name comes from the side-mission flag, which reads 0 when the row has none.
  o.nameWidgetMod = [sideFlag](QWidget* name) {
    auto* column = lineBox(QBoxLayout::TopToBottom);
    auto* tagBox = lineBox(QBoxLayout::LeftToRight, QMargins(0, 0, kRelatedEntryStyle.tagGap, 0));
    boxLayout(tagBox)->addWidget(buildTag(qs(Local::getNPCMissionSource(sideFlag))));
    boxLayout(column)->addWidget(tagBox, 0, Qt::AlignLeft);
    boxLayout(column)->addWidget(name, 0, Qt::AlignLeft);
    return column;
  };
  // The row shown, and its address, are the activity's, not the mission's.
  return buildRelatedEntry(activityId, "activities", o);
}

// Each non-zero id adds one row, in the order mission or quest, then item, then monster; a zero id
// adds nothing, so all zeros give an empty column.
QWidget* SharedGame::buildUnlockGroup(std::int64_t itemId, std::int64_t monsterId, std::int64_t questId) {
  auto* column = lineBox(QBoxLayout::TopToBottom);
  // questId is first looked up as a mission. A mission with objectives is shown through its first
  // objective's activity; one without objectives is shown through the quests table under the same
  // id. An id missing from missions adds nothing.
  if (questId != 0) {
    DataTDRow* mission = rowOrLog("missions", questId);
    if (mission != nullptr) {
      const auto* objectives = mission->related("activities_objectives");
      if (objectives != nullptr && !objectives->empty()) {
        // activity_id reads 0 when the first objective has none.
        const std::int64_t activity = storedInt(objectives->front()->getField("activity_id"), 0);
        boxLayout(column)->addWidget(buildRelatedMission(activity, questId));
      } else {
        boxLayout(column)->addWidget(buildRelatedQuest(questId));
      }
    }
  }
  if (itemId != 0) boxLayout(column)->addWidget(buildRelatedEntry(itemId, "itemdata", {}));
  if (monsterId != 0) boxLayout(column)->addWidget(buildRelatedEntry(monsterId, "monsters", {}));
  return column;
}

// --- Item combination, tables, rates, stars, tips ----------------------------------------------

QWidget* SharedGame::buildItemMix(const std::vector<std::int64_t>& inputIds,
                                  const std::vector<std::int64_t>& inputNums,
                                  const std::vector<std::int64_t>& outputIds,
                                  const std::vector<std::int64_t>& outputNums,
                                  const ItemMixOptions& options) {
  // Builds one side of the recipe as a column of item rows; `input` sets the column's name and is
  // passed on to valueBuilder.
  const auto side = [&](const std::vector<std::int64_t>& ids, const std::vector<std::int64_t>& nums,
                        bool input) {
    auto* column = lineBox(QBoxLayout::TopToBottom);
    column->setObjectName(input ? QStringLiteral("inputs") : QStringLiteral("outputs"));
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // A zero id skips its row but still uses up its index, so nums[i] and the valueBuilder
      // position stay matched to the same slot.
      if (ids[i] == 0) continue;
      RelatedEntryOptions o;
      // The counts go in step with the ids; a short list leaves the count out.
      if (i < nums.size()) o.iconNum = QString::number(nums[i]);
      // The builder gets the side and the slot index, for example (true, 2) for the third input,
      // and the view it returns goes into the row's value place.
      if (options.valueBuilder) o.value = options.valueBuilder(input, static_cast<int>(i));
      boxLayout(column)->addWidget(buildRelatedEntry(ids[i], "itemdata", o));
    }
    // The stretch keeps the rows at the top when the other side is taller.
    boxLayout(column)->addStretch(1);
    return column;
  };
  auto* box = lineBox(QBoxLayout::TopToBottom);
  if (options.groupTitle != nullptr) boxLayout(box)->addWidget(options.groupTitle);
  auto* line = lineBox(QBoxLayout::LeftToRight);
  auto* left = lineBox(QBoxLayout::LeftToRight);
  // Inputs and the arrow share the left half and outputs fill the right half, since both halves
  // are added with stretch 1.
  boxLayout(left)->addWidget(side(inputIds, inputNums, true), 1);
  auto* arrowBox = fixedBox(kRelatedEntryStyle.recipeArrow, kRelatedEntryStyle.recipeArrow,
                            new StandardIconView(StandardIcon::arrowRight, kRelatedEntryStyle.recipeArrow,
                                                 SharedColor::primaryColor));
  if (options.arrowExt != nullptr) {
    // Under the arrow, centred on it.
    auto* arrowColumn = lineBox(QBoxLayout::TopToBottom);
    boxLayout(arrowColumn)->addWidget(arrowBox, 0, Qt::AlignHCenter);
    boxLayout(arrowColumn)->addWidget(options.arrowExt, 0, Qt::AlignHCenter);
    boxLayout(left)->addWidget(arrowColumn, 0, Qt::AlignTop);
  } else {
    boxLayout(left)->addWidget(arrowBox, 0, Qt::AlignTop);
  }
  boxLayout(line)->addWidget(left, 1, Qt::AlignTop);
  boxLayout(line)->addWidget(side(outputIds, outputNums, false), 1, Qt::AlignTop);
  boxLayout(box)->addWidget(line);
  // A framed panel with a border of 1 in primaryColor over the translucent fill.
  return wiki_detail::panelBox(box, panelColor(), 1, SharedColor::primaryColor, {},
                               kRelatedEntryStyle.padding);
}

// Calls `cell` once per cell, row by row and left to right within each row. A cell's view is used
// as given; otherwise its text goes into a 60-wide one-line cell. The stretch at the end of each
// line keeps the cells at the left edge.
QWidget* SharedGame::buildSimpleTable(int rows, int columns,
                                      const std::function<SimpleCell(int, int)>& cell) {
  auto* table = lineBox(QBoxLayout::TopToBottom);
  for (int r = 0; r < rows; ++r) {
    auto* line = lineBox(QBoxLayout::LeftToRight);
    for (int c = 0; c < columns; ++c) {
      SimpleCell result = cell(r, c);
      QWidget* view = result.view;
      if (view == nullptr) {
        AutoSizeText::Options o;
        o.style = AppTheme::cur().caption;
        o.minFontSize = kDetailCellStyle.minTextPx;
        o.maxLines = 1;
        o.alignment = Qt::AlignCenter;
        o.textAlign = TextAlign::center;
        view = buildCell(new AutoSizeText(result.text, o), kDetailCellStyle.width);
      }
      boxLayout(line)->addWidget(view);
    }
    boxLayout(line)->addStretch(1);
    boxLayout(table)->addWidget(line);
  }
  return table;
}

// Centres `child` in a panel of fixed `width`; a contrast cell is filled with primaryColor and a
// plain one with the translucent panelColor.
QWidget* SharedGame::buildCell(QWidget* child, int width, bool contrast) {
  auto* holder = lineBox(QBoxLayout::TopToBottom);
  boxLayout(holder)->addWidget(child, 0, Qt::AlignCenter);
  auto* cell = wiki_detail::panelBox(holder, contrast ? SharedColor::primaryColor : panelColor(), 0, QColor(),
                                     kDetailCellStyle.padding, kDetailCellStyle.margin);
  cell->setFixedWidth(width);
  return cell;
}

// Header cells are the contrast kind and use the theme's header text style.
QWidget* SharedGame::buildHeaderCell(const QString& text, int width) {
  AutoSizeText::Options o;
  o.style = AppTheme::cur().headerCell;
  o.minFontSize = kDetailCellStyle.minTextPx;
  o.maxLines = 1;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  return buildCell(new AutoSizeText(text, o), width, true);
}

// The "%" is added before nameMod runs, so nameMod sees a text such as "50%". A rate of exactly
// 100 is coloured highlightOrange; any other rate is highlightGold.
QWidget* SharedGame::buildRate(int rate, std::function<QString(const QString&)> nameMod) {
  QString text = QString::number(rate) + QStringLiteral("%");
  if (nameMod) text = nameMod(text);
  const QColor color = rate == 100 ? palette::highlightOrange : palette::highlightGold;
  return buildCommonText(text, AppTheme::cur().label.withColor(color));
}

QWidget* SharedGame::buildStars(int count) {
  const int n = std::max(0, count);
  const int side = kDetailPartsStyle.rankStar;
  auto* box = kit_detail::plainBox();
  // Each star after the first adds half a star's width: 3 stars of 12 give a box 24 wide, with
  // stars at x 0, 6 and 12. A count of zero or less builds no stars, in a box 6 wide.
  box->setFixedSize(static_cast<int>((0.5 * (n - 1) + 1) * side), side);
  // Later stars go underneath the earlier ones: star 0 ends on top.
  for (int i = n - 1; i >= 0; --i) {
    auto* star = shared_wiki_widgets::getAssetImage(kStarImage, palette::starYellow);
    star->setParent(box);
    star->setObjectName(QStringLiteral("star%1").arg(i));
    // side / 2 is integer division, so a side of 12 gives a step of 6.
    star->setGeometry(side / 2 * i, 0, side, side);
  }
  return box;
}

// A tip line: a leading stretch, then an optional icon box and the ruby text, both top-aligned,
// followed by a closing gap.
QWidget* SharedGame::buildTips(const QString& html, QWidget* icon) {
  const DetailCellStyle& st = kDetailCellStyle;
  auto* line = lineBox(QBoxLayout::LeftToRight, st.tipPadding);
  auto* iconBox = lineBox(QBoxLayout::LeftToRight, st.tipIconPadding);
  // A tip without an icon keeps the icon's margins, so its text lines up with those that have one.
  if (icon != nullptr) boxLayout(iconBox)->addWidget(icon, 0, Qt::AlignCenter);
  boxLayout(line)->addStretch(1);
  boxLayout(line)->addWidget(iconBox, 0, Qt::AlignTop);
  // The font size comes from tipTextPx and is set on a div wrapped around the html.
  auto* text = buildRubyText(QStringLiteral("<div style=\"font-size:%1px\">").arg(st.tipTextPx) + html +
                             QStringLiteral("</div>"));
  boxLayout(line)->addWidget(text, 0, Qt::AlignTop);
  boxLayout(line)->addSpacing(st.tipEndGap);

  return line;
}
