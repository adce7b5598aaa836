// The larger recurring views of the wiki: the list row, the armour, gear and series-skill cards,
// the monster-material and item rows, the skill-level line, the bow-coating line and the centred
// paragraph.
#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QPainter>

#include <exception>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/skill_row.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/game/wiki/wiki_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/card_keys.h"
#include "ui/kit/image_views.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

using wiki_detail::boxLayout;
using wiki_detail::emptyView;
using wiki_detail::fixedBox;
using wiki_detail::lineBox;
using wiki_detail::qs;
using wiki_detail::rowOrLog;
using wiki_detail::storedInt;
using wiki_detail::wikiLog;

namespace {

// A watermark icon behind a list tile's name, centred on a square box of side `box` placed `top`
// from the tile's top and `right` from its right edge.
struct TileWatermarkStyle {
  int iconSize = 120;
  int top = -25;
  int right = 70;
  int box = 50;
};

// The list row: star icon, the framed tile with the name, and in choose mode the book cell.
struct ListTitleStyle {
  int height = 60;
  QMargins namePadding{16, 0, 15, 0};  // the name column inside the tile
  QMargins frame{2, 2, 2, 2};          // around the tile's border
  int bookCellWidth = 30;              // the book cell is this wide and the row's height tall
  int bookIcon = 16;
  TileWatermarkStyle watermark{};
  // The chooser's watermark is larger and set higher and farther in; it keeps the default 50 box
  // it is centred on.
  TileWatermarkStyle chooseWatermark{.iconSize = 160, .top = -55, .right = 80};
};
constexpr ListTitleStyle kListTitleStyle{};

// The gear cards (armour piece, related gear): the icon square and slots on the left, the heading
// and the skill lines on the right.
struct GearCardStyle {
  int iconSquare = 52;           // the stroke-framed square of the gear's icon
  int armorIcon = 40;            // an armour piece's icon inside that square
  QMargins padding{2, 2, 2, 2};  // inside the panel
  int nameTextPx = tok::textTitle;
  int nameWeight = 700;
  int valueGap = 8;  // after the heading's value, before the card's edge
  // One skill line of the card.
  int skillIcon = 20;
  int skillNameGap = 3;                    // between the skill's icon and its name
  QMargins skillLevelPadding{3, 0, 3, 0};  // around "Lv n"
  int skillLevelTextPx = tok::textBody;
  QMargins skillPadding{5, 5, 5, 5};  // inside a skill line's panel
};
constexpr GearCardStyle kGearCardStyle{};

// The series-skill card: a picture background with the icon, the outlined name, the five part marks
// and the level lines laid at fixed places over it.
struct SetSkillCardStyle {
  int height = 139;
  int separatorHeight = 20;
  QMargins separatorAt{8, 0, 8, 0};
  int icon = 53;
  QMargins iconAt{8, 5, 0, 0};
  int nameTextPx = 20;
  qreal nameStroke = 4;
  QMargins nameAt{65, 8, 8, 0};
  int partGap = tok::gapSmall;  // on each side of a part mark
  QMargins partsAt{60, 38, 0, 0};
  int detailsHeight = 70;
  QMargins detailsAt{30, 73, 30, 0};
  // One level line of the details.
  QSize levelBadge{26, 20};
  int levelBadgeTextInset = 6;
  int levelBadgeIndent = 20;
  int levelTextPx = tok::textBody;
  int levelWeight = 700;
  int levelNameTextPx = tok::textTitle;
  int levelNameWeight = 700;
};
constexpr SetSkillCardStyle kSetSkillCardStyle{};

// A monster-material row: the monster's icon square, its name and ranks over the source and count,
// the drop rate at the end.
struct MonsterMatStyle {
  int iconSquare = 48;
  int iconInset = 3;
  int lineHeight = 20;  // of the name line and of the source line
  int nameMinWidth = 50;
  int nameMaxWidth = 150;
  int nameMinTextPx = tok::textTiny;
  int sourceTextPx = tok::textBody;
  int sourceWeight = 800;
  int sourceMinTextPx = tok::textMin;
  int rateGap = 8;  // after the rate, before the panel's edge
  QMargins padding{2, 2, 2, 2};
};
constexpr MonsterMatStyle kMonsterMatStyle{};

// An item row: icon, name and count, the right-hand text.
struct ItemRowStyle {
  QMargins padding{5, 0, 5, 0};
  int icon = 20;
  int nameMinTextPx = tok::textTiny;
  int suffixGap = 4;  // between the name and its count
  int rightMinTextPx = tok::textBody;
};
constexpr ItemRowStyle kItemRowStyle{};

// The skill-level line and the bow-coating line.
struct WikiPanelPartsStyle {
  QMargins skillLevelPadding{5, 5, 5, 0};  // around a skill-level text
  int ammoIcon = 20;
  int ammoTextPx = tok::textBody;
};
constexpr WikiPanelPartsStyle kWikiPanelPartsStyle{};

// The panel's view, or an empty view and one log line when its rows do not hold what it reads
// (a missing column or related row, a list shorter than expected).
template <class Build>
QWidget* panelOrEmpty(const char* panel, Build&& build) {
  // Any std::exception thrown by build becomes an empty view, with the panel name and the message
  // logged. Exceptions of other types pass through.
  try {
    return build();
  } catch (const std::exception& e) {
    wikiLog().warning(std::string("cannot show ") + panel + ": " + e.what());
    return emptyView();
  }
}

// Joins the table name and the id into the detail-page address that linkTo hands to Nav::navigate.
QString detailAddress(const char* table, std::int64_t id) {
  return QStringLiteral("app://enddrawer/detail/") + QLatin1String(table) + QStringLiteral("?id=") +
         QString::number(id);
}

// `content` tappable, navigating to `url`; the address is kept on the view for tools and tests.
QWidget* linkTo(QWidget* content, const QString& url) {
  auto* well = new InkWell(content, [url] { Nav::navigate(url); });
  well->setProperty("entryUrl", url);
  return well;
}

// A square of `side` with the stroke icon background and `icon` inset by `inset`.
QWidget* strokeSquare(QWidget* icon, int side, int inset) {
  auto* stack = new StackBox();
  stack->addBackground(SharedGame::strokeIconBg());
  // The inset applies on all four sides, so a 48 square with inset 3 leaves the icon 3 in from
  // each edge.
  stack->addLayer(icon, {}, QMargins(inset, inset, inset, inset));
  stack->setFixedSize(side, side);
  return stack;
}

// The int of a cell that may hold an integer or a decimal.
std::int64_t cellInt(const TdValue& cell) {
  if (const auto* i = std::get_if<std::int64_t>(&cell)) return *i;
  // The cast truncates decimals toward zero: 12.9 gives 12 and −1.5 gives −1. A cell of any other
  // kind gives 0.
  if (const auto* d = std::get_if<double>(&cell)) return static_cast<std::int64_t>(*d);
  return 0;
}

// The big faint icon near the right edge of a list tile, centred on the style's square box placed
// `top` from the tile's top and `right` from its right edge.
class TileWatermark : public QWidget {
 public:
  TileWatermark(StandardIcon icon, const TileWatermarkStyle& style, QColor color)
      : icon_(icon),
        iconSize_(style.iconSize),
        top_(style.top),
        right_(style.right),
        box_(style.box),
        color_(color) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  StandardIcon icon() const { return icon_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box's right edge lies right_ in from the widget's. With the default style on a 400-wide
    // tile the box spans x 280–330 and y −25–25, so the 120 icon centred at (305, 0) reaches well
    // above the tile's top.
    const QRectF box(width() - right_ - static_cast<qreal>(box_), top_, box_, box_);
    QRectF iconRect(0, 0, iconSize_, iconSize_);
    iconRect.moveCenter(box.center());
    paintStandardIcon(p, iconRect, icon_, color_);
  }

 private:
  StandardIcon icon_;
  int iconSize_;
  int top_;
  int right_;
  int box_;
  QColor color_;
};

// The skill line of the gear cards; nothing for skill id 0.
QWidget* skillLine(std::int64_t skillId, std::int64_t level) {
  // Id 0 stands for an empty skill position and returns an empty view without a log line. A
  // missing row logs through rowOrLog.
  if (skillId == 0) return emptyView();
  DataTDRow* skill = rowOrLog("skillcommondata", skillId);
  if (skill == nullptr) return emptyView();
  auto* line = lineBox(QBoxLayout::LeftToRight);
  QWidget* icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*skill));
  const GearCardStyle& st = kGearCardStyle;
  icon->setFixedSize(st.skillIcon, st.skillIcon);
  boxLayout(line)->addWidget(icon, 0, Qt::AlignVCenter);
  auto* name = SharedGame::buildTappableText(qs(Local::getSkillName(skillId)));
  name->setObjectName(QStringLiteral("skillName"));
  auto* nameBox = lineBox(QBoxLayout::LeftToRight, QMargins(st.skillNameGap, 0, 0, 0));
  boxLayout(nameBox)->addWidget(name);
  boxLayout(line)->addWidget(nameBox, 0, Qt::AlignVCenter);
  AutoSizeText::Options lo;
  lo.style = TextStyle{}.withSize(st.skillLevelTextPx).withColor(SharedColor::primaryColorActive);
  // The minimum font equals the style size, so "Lv n" is never shrunk to fit.
  lo.minFontSize = st.skillLevelTextPx;
  lo.maxLines = 1;
  auto* lv = new AutoSizeText(QStringLiteral("Lv ") + QString::number(level), lo);
  lv->setObjectName(QStringLiteral("skillLevel"));
  auto* lvBox = lineBox(QBoxLayout::LeftToRight, st.skillLevelPadding);
  boxLayout(lvBox)->addWidget(lv);
  boxLayout(line)->addWidget(lvBox, 0, Qt::AlignVCenter);
  boxLayout(line)->addStretch(1);
  auto* panel =
      wiki_detail::panelBox(line, shared_wiki_widgets::panelColor(), 0, QColor(), {}, st.skillPadding);
  // The whole panel, icon and level included, opens the skill's page.
  return linkTo(panel, detailAddress("skillcommondata", skillId));
}

// The card shared by the armour piece and the related gear: icon square and slots on the left,
// the heading line and the skill lines on the right.
QWidget* gearCard(QWidget* icon, const std::optional<std::array<int, 3>>& slots, QWidget* heading,
                  const std::vector<QWidget*>& skillLines) {
  auto* left = lineBox(QBoxLayout::TopToBottom);
  const GearCardStyle& st = kGearCardStyle;
  boxLayout(left)->addWidget(strokeSquare(icon, st.iconSquare, 0));
  // Armour always passes slots. Related gears pass them only when options.slotsFunc is set, so
  // without it the left column holds only the icon square.
  if (slots) {
    auto* slotRow = lineBox(QBoxLayout::LeftToRight);
    slotRow->setObjectName(QStringLiteral("slots"));
    for (int value : *slots) boxLayout(slotRow)->addWidget(shared_widgets::buildSlotIcon(value));
    boxLayout(left)->addWidget(slotRow, 0, Qt::AlignLeft);
  }
  boxLayout(left)->addStretch(1);

  auto* right = lineBox(QBoxLayout::TopToBottom);
  boxLayout(right)->addWidget(heading);
  auto* skills = lineBox(QBoxLayout::TopToBottom);
  skills->setObjectName(QStringLiteral("skills"));
  for (QWidget* s : skillLines) boxLayout(skills)->addWidget(s);
  boxLayout(right)->addWidget(skills);

  auto* line = lineBox(QBoxLayout::LeftToRight);
  boxLayout(line)->addWidget(left, 0, Qt::AlignTop);
  // The right column stretches and sits at the bottom, so the skill lines end level with the
  // card's lower edge while the icon stays top-aligned.
  boxLayout(line)->addWidget(right, 1, Qt::AlignBottom);
  return wiki_detail::panelBox(line, shared_wiki_widgets::panelColor(), 0, QColor(), {}, st.padding);
}

// Declared here because the shared_wiki_widgets functions below call it before its definition
// further down.
QWidget* setSkillCard(const DataTDRow& skill, int part);

std::array<int, 3> armorSlots(const DataTDRow& row) {
  std::array<int, 3> values{0, 0, 0};
  const TdValue* cell = ArmorRow::slots(row);
  // Copies at most three ints from the slots list. A missing cell, another kind or a shorter list
  // leaves zeros: {2, 1} gives {2, 1, 0}. Entries past the third are ignored.
  if (const auto* list = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell)) {
    for (std::size_t i = 0; i < values.size() && i < list->size(); ++i)
      values[i] = static_cast<int>((*list)[i]);
  }
  return values;
}

QWidget* linkedName(const QString& name) {
  TappableTextOptions o;
  o.fontsize = kGearCardStyle.nameTextPx;
  o.fontweight = kGearCardStyle.nameWeight;
  auto* text = SharedGame::buildTappableText(name, o);
  text->setObjectName(QStringLiteral("gearName"));
  return text;
}

}  // namespace

namespace shared_wiki_widgets {

// --- List row ------------------------------------------------------------------------------------

QWidget* buildListTitle(QWidget* icon, const QString& name, const QString& starKey,
                        std::function<void()> onTap, std::function<void()> onChoose, bool chooseMode,
                        bool chosen, const ListTitleOptions& options) {
  const ListTitleStyle& st = kListTitleStyle;
  auto* row = lineBox(QBoxLayout::LeftToRight);
  row->setFixedHeight(st.height);
  // The true flag asks for the compact star, which shows only once the entry is starred.
  boxLayout(row)->addWidget(SharedGame::buildStarIcon(buildTitleIcon(icon), true, starKey), 0,
                            Qt::AlignVCenter);

  // The tile: the watermark behind, the name over it, clipped to the frame.
  auto* stack = new StackBox();
  // In choose mode the check-circle watermark is teal at alpha 64 when chosen and grey otherwise.
  // Outside choose mode the row shows the book watermark in grey.
  TileWatermark* mark = chooseMode
                            ? new TileWatermark(StandardIcon::checkCircle, st.chooseWatermark,
                                                chosen ? kit_detail::withAlpha(palette::chosenTeal, 64)
                                                       : palette::watermarkGrey)
                            : new TileWatermark(StandardIcon::book, st.watermark, palette::watermarkGrey);
  mark->setObjectName(QStringLiteral("watermark"));
  stack->addBackground(mark);
  QWidget* nameView =
      buildCommonText(name, options.style.value_or(AppTheme::cur().listTitle), options.nameMaxLines);
  nameView->setObjectName(QStringLiteral("listName"));
  // The object name is set before nameBuilder runs, so "listName" stays on the inner text even
  // when the builder wraps it.
  if (options.nameBuilder) nameView = options.nameBuilder(nameView);
  auto* column = lineBox(QBoxLayout::TopToBottom, st.namePadding);
  // The stretches above and below centre the name, and the optional second line, vertically in the
  // 60-high tile.
  boxLayout(column)->addStretch(1);
  boxLayout(column)->addWidget(nameView);
  if (options.secondLine != nullptr) boxLayout(column)->addWidget(options.secondLine);
  boxLayout(column)->addStretch(1);
  stack->addLayer(column);
  // When onChoose is given it takes the tile's tap; onTap is then reached only through the book
  // cell.
  auto* tile = new InkWell(stack, onChoose ? onChoose : onTap);
  tile->setObjectName(QStringLiteral("listTile"));
  // A chooser's card chooses: Return on its list runs this tap, not the card's (which opens the
  // entry's page, as the book beside does).
  if (onChoose) CardKeys::setCardTap(tile);
  auto* framed = lineBox(QBoxLayout::LeftToRight, st.frame);
  boxLayout(framed)->addWidget(buildTitleBorder(tile));
  boxLayout(row)->addWidget(framed, 1);

  if (chooseMode) {
    auto* bookIcon = new StandardIconView(StandardIcon::book, st.bookIcon, SharedColor::primaryColor);
    auto* centred = lineBox(QBoxLayout::TopToBottom);
    boxLayout(centred)->addWidget(bookIcon, 0, Qt::AlignCenter);
    auto* book = new InkWell(centred, std::move(onTap));
    book->setObjectName(QStringLiteral("bookCell"));
    book->setFixedSize(st.bookCellWidth, st.height);
    boxLayout(row)->addWidget(book);
  }
  return row;
}

int listTitleNameRoom(const std::vector<QString>& names, const ListTitleOptions& options) {
  // The names' font, as buildCommonText makes it.
  OutlinedText::Options text;
  text.style = options.style.value_or(AppTheme::cur().listTitle);
  const QFont font = OutlinedText::resolve(text).first;
  int room = 0;
  // Most names fit the room the longer ones before them needed: one layout tells.
  for (const QString& name : names) {
    // Room only grows. A name that already wraps within the current room skips leastWrapWidth, and
    // a name that does not fit raises room to its own least width. Needs of 80, 60 and 120 give
    // 80, 80, then 120. An empty list gives 0.
    if (!wrapsWithin(name, font, room, options.nameMaxLines))
      room = leastWrapWidth(name, font, options.nameMaxLines);
  }
  return room;
}

// --- Armour, gear and series-skill cards ---------------------------------------------------------

QWidget* buildWikiSetArmor(std::int64_t armorId) {
  // The row lookup and its log run outside panelOrEmpty; only the view building is guarded.
  DataTDRow* row = rowOrLog("armordata", armorId);
  if (row == nullptr) return emptyView();
  return panelOrEmpty("armordata", [&]() -> QWidget* {
    QWidget* icon =
        buildArmorIcon(static_cast<int>(ArmorRow::armorType(*row)), static_cast<int>(ArmorRow::rarity(*row)));
    icon->setFixedSize(kGearCardStyle.armorIcon, kGearCardStyle.armorIcon);
    auto* iconBox = new StackBox();
    iconBox->addLayer(icon, Qt::AlignCenter);
    std::vector<QWidget*> skills;
    // Positions 2 through 6 give five skill lines. Positions holding skill id 0 become empty views
    // that take no room.
    for (int i = 2; i < 7; ++i)
      skills.push_back(skillLine(ArmorRow::skillId(*row, i), ArmorRow::skillLevel(*row, i)));
    QWidget* name = linkTo(linkedName(qs(Local::getArmorName(armorId))), detailAddress("armordata", armorId));
    return gearCard(iconBox, armorSlots(*row), name, skills);
  });
}

QWidget* buildRelatedSkillGears(std::int64_t gearId, const std::string& table, int skillCount,
                                const GearValueGetter& skillId, const GearValueGetter& skillLevel,
                                const RelatedSkillGearsOptions& options) {
  // The descriptor is looked up by the table's main type, not by the table name. A missing
  // descriptor logs and returns an empty view before the row is read.
  const std::string mainType(Cache::findMainTypeName(table));
  const auto entry = DataEntry::of(mainType);
  if (entry == nullptr) {
    wikiLog().warning("no entry descriptor for table " + mainType);
    return emptyView();
  }
  DataTDRow* row = rowOrLog(table, gearId);
  if (row == nullptr) return emptyView();
  // The table's c_str() stays valid because panelOrEmpty calls build at once, inside this call.
  return panelOrEmpty(table.c_str(), [&]() -> QWidget* {
    auto* iconBox = new StackBox();
    iconBox->addLayer(entry->icon(*row), Qt::AlignCenter);
    std::optional<std::array<int, 3>> slots;
    if (options.slotsFunc) slots = options.slotsFunc(*row);

    auto* heading = lineBox(QBoxLayout::LeftToRight);
    auto* name = linkedName(entry->entryName(*row));
    boxLayout(heading)->addWidget(name, 1);
    if (options.value) {
      auto* value =
          buildCommonText(*options.value, AppTheme::cur().label.withColor(palette::highlightOrange), 1);
      value->setObjectName(QStringLiteral("gearValue"));
      boxLayout(heading)->addWidget(value);
      // The gap keeps the value valueGap away from the card's right edge.
      boxLayout(heading)->addSpacing(kGearCardStyle.valueGap);
    }
    std::vector<QWidget*> skills;
    for (int i = 0; i < skillCount; ++i) skills.push_back(skillLine(skillId(*row, i), skillLevel(*row, i)));
    // The heading links to the address the entry descriptor gives for the row, not to a
    // detailAddress.
    return gearCard(iconBox, slots, linkTo(heading, entry->url(*row)), skills);
  });
}

QWidget* buildWikiSetSkill(const DataTDRow& skill, int part) {
  // Errors from setSkillCard and the level details it builds become an empty view with a log line.
  return panelOrEmpty("skillcommondata", [&] { return setSkillCard(skill, part); });
}

}  // namespace shared_wiki_widgets

namespace {

QWidget* setSkillCard(const DataTDRow& skill, int part) {
  using shared_wiki_widgets::assetRefImage;
  using shared_wiki_widgets::getAssetImage;
  const SetSkillCardStyle& st = kSetSkillCardStyle;
  auto* card = new StackBox();
  card->setFixedHeight(st.height);
  card->addBackground(SharedImage::imgTableSetSkill());
  auto* separator = SharedImage::imgTableSkillSeparator();
  separator->setFixedHeight(st.separatorHeight);
  card->addLayer(separator, Qt::AlignTop, st.separatorAt);

  QWidget* icon = assetRefImage(SkillRow::icon(skill));
  icon->setFixedSize(st.icon, st.icon);
  card->addLayer(icon, Qt::AlignLeft | Qt::AlignTop, st.iconAt);

  OutlinedText::Options no;
  no.style = TextStyle{}.withSize(st.nameTextPx).withColor(palette::textOnDark);
  no.strokeColor = SharedColor::primaryColor;
  no.strokeWidth = st.nameStroke;
  no.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  auto* name = shared_widgets::buildOutlinedText(qs(SkillRow::name(skill)), no);
  name->setObjectName(QStringLiteral("setSkillName"));
  card->addLayer(name, Qt::AlignTop, st.nameAt);

  static const char* const kParts[] = {"head", "chest", "arm", "wrist", "legs"};
  auto* parts = lineBox(QBoxLayout::LeftToRight);
  parts->setObjectName(QStringLiteral("parts"));
  for (int i = 0; i < 5; ++i) {
    // Bit i of part marks part i in head, chest, arm, wrist, legs order, and −1 fills all five.
    // Part 5 (binary 101) fills head and arm.
    const bool filled = part == -1 || ((part >> i) & 1) != 0;
    QString name = QStringLiteral("base/icon_series_") + QLatin1String(kParts[i]);
    // A filled part uses the same asset name with "_filled" appended.
    if (filled) name += QStringLiteral("_filled");
    auto* partBox = lineBox(QBoxLayout::LeftToRight, QMargins(st.partGap, 0, st.partGap, 0));
    boxLayout(partBox)->addWidget(getAssetImage(name));
    boxLayout(parts)->addWidget(partBox);
  }
  card->addLayer(parts, Qt::AlignLeft | Qt::AlignTop, st.partsAt);

  QWidget* details = shared_wiki_widgets::buildSetSkillDetails(skill);
  details->setFixedHeight(st.detailsHeight);
  card->addLayer(details, Qt::AlignTop, st.detailsAt);
  return static_cast<QWidget*>(card);
}

}  // namespace

namespace shared_wiki_widgets {

QWidget* buildSetSkillDetails(const DataTDRow& skill) {
  const SetSkillCardStyle& st = kSetSkillCardStyle;
  auto* column = lineBox(QBoxLayout::TopToBottom);
  // This stretch and the one at the end centre the level lines vertically in the card's fixed
  // 70-high details area.
  boxLayout(column)->addStretch(1);
  // A skill with no related skilldata rows gets just the two stretches, an empty column.
  if (const auto* levels = skill.related("skilldata")) {
    for (const DataTDRow* level : *levels) {
      auto* line = lineBox(QBoxLayout::LeftToRight);
      auto* badge = new StackBox();
      badge->addBackground(SharedImage::getAssetImage(QStringLiteral("base/table_series_skill_indicator")));
      AutoSizeText::Options lo;
      lo.style =
          TextStyle{}.withSize(st.levelTextPx).withWeight(st.levelWeight).withColor(palette::textOnDark);
      lo.minFontSize = st.levelTextPx;
      lo.maxLines = 1;
      const TdValue* lv = level->getField("_SkillLv");
      // A level row without "_SkillLv" shows an empty badge.
      auto* lvText = new AutoSizeText(qs(lv == nullptr ? std::string() : tdValueToString(*lv)), lo);
      lvText->setObjectName(QStringLiteral("setSkillLevel"));
      badge->addLayer(lvText, {}, QMargins(st.levelBadgeTextInset, 0, 0, 0));
      badge->setFixedSize(st.levelBadge);
      auto* badgeBox = lineBox(QBoxLayout::LeftToRight, QMargins(st.levelBadgeIndent, 0, 0, 0));
      boxLayout(badgeBox)->addWidget(badge);
      boxLayout(line)->addWidget(badgeBox);

      const TdValue* key = level->getField("_skillName");
      OutlinedText::Options no = shared_widgets::defaultOutline();
      no.style = TextStyle{}
                     .withSize(st.levelNameTextPx)
                     .withWeight(st.levelNameWeight)
                     .withColor(palette::textOnDark);
      no.strokeColor = SharedColor::primaryColor;
      no.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      auto* name = shared_widgets::buildOutlinedText(
          qs(key == nullptr ? std::string() : Local::tr(tdValueToString(*key))), no);
      name->setObjectName(QStringLiteral("setSkillLevelName"));
      boxLayout(line)->addWidget(name, 1);
      boxLayout(column)->addWidget(line);
    }
  }
  boxLayout(column)->addStretch(1);
  return column;
}

// --- Materials and items -------------------------------------------------------------------------

int monsterMatBand(const DataTDRow& reward, const std::vector<int>& bands) {
  // No bands gives 0, and one band returns that band's value. With two or more, only the first two
  // probabilities are compared and the index 1 or 0 is returned. A tie, such as 20 against 20,
  // picks 1.
  if (bands.size() < 2) return bands.empty() ? 0 : bands.front();
  // The at(0) reads are bounds-checked. Within buildWikiMonsterMat they run inside panelOrEmpty's
  // build.
  const std::int64_t high = cellInt(MonsterRow::rewardProb(reward, 1).at(0));
  const std::int64_t low = cellInt(MonsterRow::rewardProb(reward, 0).at(0));
  return high >= low ? 1 : 0;
}

QString monsterMatRanksText(const std::vector<int>& bands) {
  QStringList names;
  for (int b : bands) names << qs(Local::getHunterRankName(b));
  // Bands {0, 1} give the two rank names joined with " · ". No bands gives an empty string.
  return names.join(QStringLiteral(" · "));
}

QWidget* buildWikiMonsterMat(std::int64_t rewardId, const std::vector<int>& bands) {
  DataTDRow* reward = rowOrLog("monster_rewards", rewardId);
  if (reward == nullptr) return emptyView();
  // A row without "mon_id" falls back to 0, which then goes through the "monsters" lookup and its
  // log.
  const std::int64_t monsterId = storedInt(reward->getField("mon_id"), 0);
  DataTDRow* monster = rowOrLog("monsters", monsterId);
  if (monster == nullptr) return emptyView();
  return panelOrEmpty("monster_rewards", [&]() -> QWidget* {
    // The source the monster's page lists the reward under; nothing for a source without a name.
    const std::optional<std::int64_t> listed = MonsterRow::listedRewardSource(*reward);
    // A source shows only when the reward has a listed source and the localisation holds a name
    // for it.
    const QString source = listed && Local::hasMonsterRewardSource(*listed)
                               ? qs(Local::getMonsterRewardSource(*listed))
                               : QString();
    const int band = monsterMatBand(*reward, bands);
    const std::int64_t count = cellInt(MonsterRow::rewardNum(*reward, band).at(0));
    const std::int64_t rate = cellInt(MonsterRow::rewardProb(*reward, band).at(0));
    // A count of 0 shows nothing and 3 shows "x3". A rate of 35 shows "35%", and 0 or below shows
    // "-".
    const QString countText = count == 0 ? QString() : QStringLiteral("x") + QString::number(count);
    const QString rateText = rate > 0 ? QString::number(rate) + QStringLiteral("%") : QStringLiteral("-");

    const MonsterMatStyle& st = kMonsterMatStyle;
    auto* line = lineBox(QBoxLayout::LeftToRight);
    boxLayout(line)->addWidget(
        strokeSquare(assetRefImage(MonsterRow::icon(*monster)), st.iconSquare, st.iconInset));

    auto* texts = lineBox(QBoxLayout::TopToBottom);
    auto* first = lineBox(QBoxLayout::LeftToRight);
    first->setFixedHeight(st.lineHeight);
    AutoSizeText::Options no;
    no.style = AppTheme::cur().caption;
    no.minFontSize = st.nameMinTextPx;
    no.maxLines = 1;
    auto* name = new AutoSizeText(qs(Local::getMonsterName(monsterId)), no);
    name->setObjectName(QStringLiteral("monsterName"));
    name->setMinimumWidth(st.nameMinWidth);
    name->setMaximumWidth(st.nameMaxWidth);
    boxLayout(first)->addWidget(name);
    AutoSizeText::Options ro;
    ro.style = AppTheme::cur().body;
    // The minimum font equals the body size, or 12 when the style has none, so the rank names are
    // never shrunk.
    ro.minFontSize = ro.style.size.value_or(12);
    ro.maxLines = 1;
    auto* ranks = new AutoSizeText(monsterMatRanksText(bands), ro);
    ranks->setObjectName(QStringLiteral("rankNames"));
    boxLayout(first)->addWidget(ranks, 1);
    boxLayout(texts)->addWidget(first);

    AutoSizeText::Options so;
    so.style = TextStyle{}
                   .withSize(st.sourceTextPx)
                   .withWeight(st.sourceWeight)
                   .withColor(SharedColor::primaryColorActive);
    so.minFontSize = st.sourceMinTextPx;
    so.maxLines = 1;
    QStringList sourceCount;
    // Only the non-empty parts are joined by a space. A source with count 2 gives "<source> x2", a
    // count alone gives "x2", and neither gives an empty line.
    for (const QString& part : {source, countText})
      if (!part.isEmpty()) sourceCount << part;
    auto* sourceText = new AutoSizeText(sourceCount.join(QLatin1Char(' ')), so);
    sourceText->setObjectName(QStringLiteral("sourceCount"));
    sourceText->setFixedHeight(st.lineHeight);
    boxLayout(texts)->addWidget(sourceText);
    boxLayout(line)->addWidget(texts, 1, Qt::AlignVCenter);

    auto* rateView = buildCommonText(rateText, AppTheme::cur().name.withColor(SharedColor::accentColor), 1);
    rateView->setObjectName(QStringLiteral("rate"));
    boxLayout(line)->addWidget(rateView, 0, Qt::AlignVCenter);
    boxLayout(line)->addSpacing(st.rateGap);

    auto* panel = wiki_detail::panelBox(line, panelColor(), 0, QColor(), {}, st.padding);
    // The link carries the monster, the reward and the chosen band, so the monster's page can open
    // at this reward in that rank band.
    return linkTo(panel, QStringLiteral("app://enddrawer/detail/monsters?id=") + QString::number(monsterId) +
                             QStringLiteral("&rewardId=") + QString::number(rewardId) +
                             QStringLiteral("&hr=") + QString::number(band));
  });
}

QWidget* buildDropMaterial(std::int64_t itemId, std::int64_t count, std::int64_t rate,
                           const std::optional<QString>& numSuffix) {
  // Only a rate of exactly 0 shows "-". Rate 100 uses the active colour, and rates below 10 are
  // bold (800) rather than 400. Rate 5 gives a bold line in primary; rate 100 gives a
  // normal-weight line in the active colour.
  const QString rateText = rate != 0 ? QString::number(rate) + QStringLiteral("%") : QStringLiteral("-");
  // Certain drops stand out in the active colour, rare ones in bold.
  const TextStyle style =
      AppTheme::cur()
          .body.withColor(rate == 100 ? SharedColor::primaryColorActive : SharedColor::primaryColor)
          .withWeight(rate >= 10 ? 400 : 800);
  QString suffix;
  // Counts of 0 or 1 show no suffix. Count 3 gives "x3" followed by numSuffix when one is given.
  if (count >= 2) suffix = QStringLiteral("x") + QString::number(count) + numSuffix.value_or(QString());
  return buildWikiItem(itemId, rateText, suffix, style);
}

QWidget* buildWikiItem(std::int64_t itemId, const QString& rightText, const QString& suffix,
                       const TextStyle& style) {
  // Id 0 stands for no item and returns an empty view without a log line.
  if (itemId == 0) return emptyView();
  DataTDRow* item = rowOrLog("itemdata", itemId);
  if (item == nullptr) return emptyView();
  return panelOrEmpty("itemdata", [&]() -> QWidget* {
    const ItemRowStyle& st = kItemRowStyle;
    auto* line = lineBox(QBoxLayout::LeftToRight, st.padding);
    boxLayout(line)->addWidget(strokeSquare(assetRefImage(ItemRow::icon(*item)), st.icon, 0), 0,
                               Qt::AlignVCenter);

    auto* middle = lineBox(QBoxLayout::LeftToRight);
    AutoSizeText::Options no;
    no.style = style;
    no.minFontSize = st.nameMinTextPx;
    no.maxLines = 1;
    auto* name = new AutoSizeText(qs(Local::getItemName(itemId)), no);
    name->setObjectName(QStringLiteral("itemName"));
    boxLayout(middle)->addWidget(name);
    AutoSizeText::Options xo;
    xo.style = AppTheme::cur().body;
    xo.minFontSize = xo.style.size.value_or(12);
    xo.maxLines = 1;
    auto* suffixText = new AutoSizeText(suffix, xo);
    suffixText->setObjectName(QStringLiteral("itemSuffix"));
    // The count stands apart from the name ("Name x2", not "Namex2") and is never shortened.
    if (!suffix.isEmpty()) boxLayout(middle)->addSpacing(st.suffixGap);
    // The minimum width equals the hint, so the layout squeezes the name rather than the count. An
    // empty suffix adds no gap.
    suffixText->setMinimumWidth(suffixText->sizeHint().width());
    boxLayout(middle)->addWidget(suffixText);
    boxLayout(middle)->addStretch(1);
    boxLayout(line)->addWidget(middle, 1);

    AutoSizeText::Options ro;
    ro.style = style;
    ro.minFontSize = st.rightMinTextPx;
    ro.maxLines = 1;
    auto* right = new AutoSizeText(rightText, ro);
    right->setObjectName(QStringLiteral("itemRight"));
    boxLayout(line)->addWidget(right);
    // The whole line, including the right-hand text, opens the item's page.
    return linkTo(line, detailAddress("itemdata", itemId));
  });
}

// --- Skill levels, bow coatings, paragraphs -----------------------------------------------------

QString wikiSkillLevelHtml(std::int64_t skillId, std::int64_t level, bool useLevelName) {
  // With useLevelName the localised level name is used; otherwise level 3 gives "Lv3".
  const std::string levelText =
      useLevelName ? Local::getSkillLevelName(skillId, level) : "Lv" + std::to_string(level);
  const std::string description = Local::getSkillLevelInfo(skillId, level);
  // The colour's hex form drops its leading '#' and is uppercased, because the template writes the
  // '#' itself.
  const std::string colour = SharedColor::primaryColor.name(QColor::HexRgb).mid(1).toUpper().toStdString();
  // The localised template is filled in order with the level text, the colour and the description.
  // The default template is used when no translation is found.
  return qs(Local::tr("loc_qyrn_skill_details_level_text",
                      {.args = FormatArgs{levelText, colour, description},
                       .def = "<span style=\"font-size:14px;\">%s<br><span class=\"indent\" "
                              "style=\"color:#%s;\">%s</span></span>"}));
}

QString skillLevelTip(std::int64_t skillId, int levelIndex) {
  // The row is read directly, without rowOrLog. A null row leaves category null, so info is still
  // fetched and the level reads 0.
  const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", skillId);
  const TdValue* category = skill ? skill->getField("_skillCategory") : nullptr;
  const auto* categoryId = category ? std::get_if<std::int64_t>(category) : nullptr;
  // Only categories 1 and 2 drop the explanation; a missing or non-integer category keeps it.
  const bool setOrGroup = categoryId && (*categoryId == 1 || *categoryId == 2);
  const std::string name = Local::getSkillName(skillId);
  const std::string info = setOrGroup ? std::string() : Local::getSkillInfo(skillId);
  const std::string paragraph = "<p><span style=\"color:" + palette::css(palette::tipText).toStdString() +
                                ";font-size:" + std::to_string(st::skillTip.paragraphTextPx) + "px;\">";
  // The explanation paragraph is written even when info is empty, so the layout keeps the same
  // lines.
  std::string html = paragraph + name + "</span></p><br>" + paragraph + info + "</span></p><br>\n";
  if (levelIndex >= 0) {
    std::int64_t shown = 0;
    const std::vector<DataTDRow*>* levels = skill ? skill->related("skilldata") : nullptr;
    // An index past the related levels, or a non-integer "_SkillLv", leaves the shown level at 0.
    if (levels && levelIndex < static_cast<int>(levels->size())) {
      const TdValue* cell = (*levels)[static_cast<std::size_t>(levelIndex)]->getField("_SkillLv");
      if (const auto* v = cell ? std::get_if<std::int64_t>(cell) : nullptr) shown = *v;
    }
    // The bold number comes from level row levelIndex, but the text is for level levelIndex + 1.
    // Index 0 shows the first row's "_SkillLv" with the info of level 1.
    html += paragraph + std::string("<b>Lv.") + std::to_string(shown) + "</b> " +

            Local::getSkillLevelInfo(skillId, levelIndex + 1) + "</span></p>";
  }
  return qs(html);
}

QWidget* buildWikiSkillLevelText(std::int64_t skillId, std::int64_t level, HtmlStyleBuilder styleBuilder,
                                 bool useLevelName) {
  // wikiSkillLevelHtml runs inside build, so errors it throws that derive from std::exception
  // become an empty view with a log line.
  return panelOrEmpty("skilldata", [&]() -> QWidget* {
    auto* text =
        SharedGame::buildRubyText(wikiSkillLevelHtml(skillId, level, useLevelName), std::move(styleBuilder));
    text->setObjectName(QStringLiteral("skillLevelText"));
    auto* box = lineBox(QBoxLayout::TopToBottom, kWikiPanelPartsStyle.skillLevelPadding);
    boxLayout(box)->addWidget(text);
    return box;
  });
}

QWidget* buildWikiBowAmmo(int coating, bool usable, bool boosted) {
  auto* line = lineBox(QBoxLayout::LeftToRight);
  auto* left = lineBox(QBoxLayout::LeftToRight);
  // The icon appears only for a usable coating, right-aligned in the left half.
  if (usable) {
    QWidget* icon = buildBowAmmoIcon(coating, boosted);
    icon->setObjectName(QStringLiteral("ammoIcon"));
    boxLayout(left)->addWidget(fixedBox(kWikiPanelPartsStyle.ammoIcon, kWikiPanelPartsStyle.ammoIcon, icon),
                               0, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Both halves stretch equally, so the icon ends just left of the centre and the name starts just
  // right of it, with or without an icon.
  boxLayout(line)->addWidget(left, 1);
  // An unusable coating is grey whether or not it is boosted. A usable boosted one uses the active
  // colour, and any other usable one uses primary.
  const QColor color = !usable   ? palette::unusableGrey
                       : boosted ? SharedColor::primaryColorActive
                                 : SharedColor::primaryColor;
  AutoSizeText::Options o;
  o.style = TextStyle{}.withSize(kWikiPanelPartsStyle.ammoTextPx).withColor(color);
  o.minFontSize = kWikiPanelPartsStyle.ammoTextPx;
  o.maxLines = 1;
  auto* name = new AutoSizeText(qs(Local::getBowAmmoType(coating)), o);
  name->setObjectName(QStringLiteral("ammoName"));
  auto* right = lineBox(QBoxLayout::LeftToRight);
  boxLayout(right)->addWidget(name);
  boxLayout(line)->addWidget(right, 1);
  return line;
}

QWidget* buildWikiHtml(const QString& html) {
  // A unitless size: the HTML layer reads it as pixels.
  return SharedGame::buildRubyText(QStringLiteral("<p style=\"text-align:center;font-size:12.0\">") + html +
                                   QStringLiteral("</p>"));
}

}  // namespace shared_wiki_widgets
