/*
 * Maps each filter key to a builder of that filter's editor and builds the editor for the filter
 * dialog. editors() holds the key-to-builder table. buildFilterEditor looks a key up in it, and
 * hasFilterEditor tells whether a key has an editor. Each builder turns filter.values into the
 * selection it shows, and storeInto writes a new selection back, switches the filter on and
 * rebuilds the shared FlowVoid, so the dialog recreates the editor from the updated values. The
 * builders capture the filter and the flow by reference, so both must outlive the editor widget.
 */
#include "ui/game/filters/filter_editors.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "base/flow/flow_state.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/filters/comp.h"
#include "domain/filters/filter.h"
#include "domain/filters/item_filters.h"
#include "domain/filters/weapon_stat_filters.h"
#include "domain/filters/weapon_type_filters.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "ui/game/filters/icon_selector.h"
#include "ui/game/filters/picker_filter.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/kit/wiki_assets.h"

namespace {

// The editors of the filter dialog: choice grids, wheels and icon lists.
struct FilterEditorStyle {
  // Every text choice gets a 150 × 20 cell; the single text grids and the "dlc" grid use this size
  // through textCell.
  QSize textCell{150, 20};  // a text choice
  int choiceMinTextPx = tok::textBody;
  int numberTextPx = 24;  // a number choice's digits
  int numberWeight = 700;
  int wheelHeight = 100;
  int wheelTextPx = 15;
  int slotSide = 15;  // free on both sides of the slot wheels
  int slotColumn = 25;
  int slotIcon = 14;
  int thresholdColumn = 40;
  int sharpnessColumn = 45;
  int melodyColumn = 130;
  int melodyTextPx = tok::textLarge;
  int slotSizeIcon = 14;  // a slot-size choice's picture, centred in a `slotSizeBox` square
  int slotSizeBox = 32;
  int coatingIcon = 30;  // a coating's picture fills its square
  // An icon beside a one-line name (the bowgun's traits and ammunition).
  QSize iconNameCell{120, 24};
  QMargins iconNamePadding{2, 0, 2, 0};
  int iconNameGap = 2;
  int iconNameIcon = 24;
  int traitMinTextPx = tok::textBody;
  int ammoMinTextPx = tok::textTiny;
  int sectionGap = 4;  // between the traits and the ammunition
};
constexpr FilterEditorStyle kFilterEditorStyle{};

using Values = std::vector<std::int64_t>;
using Builder = std::function<QWidget*(Filter&, FlowVoid&)>;

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// A text choice: one line in the regular primary style, shrinking no further than its size.
QWidget* textChoice(const QString& text) {
  AutoSizeText::Options options;
  options.style = AppTheme::cur().body;
  options.minFontSize = kFilterEditorStyle.choiceMinTextPx;
  options.maxLines = 1;
  // No word wrapping and a single line make a long choice shrink, down to the body text size,
  // instead of breaking onto a second line.
  options.wrapWords = false;
  options.alignment = Qt::AlignCenter;
  options.textAlign = TextAlign::center;
  return new AutoSizeText(text, options);
}

// A number choice: large bold digits in the primary colour, centred.
QWidget* numberChoice(int number) {
  const FilterEditorStyle& st = kFilterEditorStyle;
  AutoSizeText::Options options;
  // Digits start at 24 px and weight 700 but may shrink to the body text size when the cell is too
  // small.
  options.style = AppTheme::cur().body.withSize(st.numberTextPx).withWeight(st.numberWeight);
  options.minFontSize = st.choiceMinTextPx;
  options.maxLines = 1;
  options.wrapWords = false;
  options.alignment = Qt::AlignCenter;
  options.textAlign = TextAlign::center;
  return new AutoSizeText(QString::number(number), options);
}

// A wheel entry: centred text of `size` px in the primary colour.
QWidget* wheelText(const QString& text, int size = kFilterEditorStyle.wheelTextPx) {
  auto* label = new QLabel(text);
  label->setAlignment(Qt::AlignCenter);
  // A plain QLabel does not shrink its text, so a wheel entry keeps its size whatever its length.
  label->setFont(AppTheme::cur().body.withSize(size).font());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, SharedColor::primaryColor);
  label->setPalette(palette);
  return label;
}

// The editor's change: the new selection becomes the values and the filter is on.
std::function<void(const Values&)> storeInto(Filter& filter, FlowVoid& flow) {
  // The order matters: values are set first, then the filter is switched on, then the flow
  // rebuilds, so the rebuilt rows and editor see the new state. Any change made in an editor turns
  // the filter on, even when the new selection is empty.
  return [&filter, &flow](const Values& selection) {
    filter.values = selection;
    filter.checkFilter(true);
    flow.rebuild();
  };
}

// What a single-choice selector shows: the chosen entry, or the nearest one for a value out of range.
Values singleShown(const Values& values, int count) {
  // Only the first value counts, and it is clamped into the range of choices. For example, values
  // {7} with count 3 show {2}, and {−1} shows {0}. Empty values, or no choices at all, show
  // nothing.
  if (values.empty() || count == 0) return {};
  return {std::clamp<std::int64_t>(values.front(), 0, count - 1)};
}

// What a multiple-choice selector shows: the chosen entries that exist.
Values multiShown(const Values& values, int count) {
  // Values out of range and repeated values are dropped, and the order is kept. For example, {1,
  // 9, 1, −2, 0} with count 5 shows {1, 0}.
  Values shown;
  for (std::int64_t v : values) {
    if (v >= 0 && v < count && std::find(shown.begin(), shown.end(), v) == shown.end()) shown.push_back(v);
  }
  return shown;
}

// Every index gets the same text cell size; the index argument is not used.
IconSelector::CellSize textCell(int) {
  return {kFilterEditorStyle.textCell.width(), kFilterEditorStyle.textCell.height()};
}

QWidget* singleTexts(Filter& filter, FlowVoid& flow, const std::vector<QString>& texts) {
  std::vector<QWidget*> children;
  for (const QString& text : texts) children.push_back(textChoice(text));
  const int count = static_cast<int>(children.size());
  return IconSelector::single(std::move(children), singleShown(filter.values, count), storeInto(filter, flow),
                              textCell);
}

QWidget* singleNumbers(Filter& filter, FlowVoid& flow, int first, int count) {
  std::vector<QWidget*> children;
  // The stored value is the index, not the digit. For example, first 1 with count 8 shows the
  // digits 1 to 8 at indices 0 to 7, so choosing "3" stores 2.
  for (int i = 0; i < count; ++i) children.push_back(numberChoice(first + i));
  return IconSelector::single(std::move(children), singleShown(filter.values, count),
                              storeInto(filter, flow));
}

QWidget* multiNumbers(Filter& filter, FlowVoid& flow, int first, int count) {
  std::vector<QWidget*> children;
  for (int i = 0; i < count; ++i) children.push_back(numberChoice(first + i));
  return IconSelector::multi(std::move(children), multiShown(filter.values, count), storeInto(filter, flow));
}

// A picker in a box of the wheels' height, `side` free on the left and right, at the top of the
// editor area.
QWidget* pickerBox(PickerFilter::Options options, int side) {
  // The side margins leave `side` px free on the left and right. The stretch below keeps the 100
  // px picker at the top of the editor area.
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(side, 0, side, 0);
  auto* picker = new PickerFilter(std::move(options));
  picker->setFixedHeight(kFilterEditorStyle.wheelHeight);
  column->addWidget(picker);
  column->addStretch(1);
  return box;
}

// The slot pickers: a comparator wheel ("<=", "=", ">=") and `levels` slot-level wheels.
QWidget* slotPicker(Filter& filter, FlowVoid& flow, int levels) {
  PickerFilter::Options options;
  // Column 0 is the comparator wheel with three entries; columns 1 to `levels` each offer five
  // slot icons, 0 to 4. For example, "slots" builds four columns and "skillSlots" builds two.
  options.columns = 1 + levels;
  options.itemCount = [](int column) { return column == 0 ? 3 : 5; };
  options.columnWidth = [](int) { return std::optional<int>(kFilterEditorStyle.slotColumn); };
  options.itemBuilder = [](int column, int index) -> QWidget* {
    // The index + 1 offset skips the first entry of Comp::symbols(), so the three entries are
    // symbols 1 to 3, while thresholdPicker shows every symbol.
    if (column == 0) return wheelText(Comp::symbols()[static_cast<std::size_t>(index + 1)]);
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    kit_detail::noMargins(layout);
    layout->addWidget(shared_widgets::buildSlotIcon(index, kFilterEditorStyle.slotIcon), 0, Qt::AlignCenter);
    return holder;
  };
  // The picker receives filter.values unchanged, without the clamping that singleShown and
  // multiShown apply for the grids.
  options.initial = filter.values;
  options.onChanged = storeInto(filter, flow);
  return pickerBox(std::move(options), kFilterEditorStyle.slotSide);
}

// The threshold pickers: five comparators and the kind's thresholds.
QWidget* thresholdPicker(Filter& filter, FlowVoid& flow, std::span<const std::int64_t> thresholds) {
  PickerFilter::Options options;
  options.columns = 2;
  // The lambdas capture the span, which is only a view, so the thresholds it points to must stay
  // alive for as long as the picker builds entries.
  options.itemCount = [thresholds](int column) {
    return column == 0 ? static_cast<int>(Comp::symbols().size()) : static_cast<int>(thresholds.size());
  };
  options.columnWidth = [](int) { return std::optional<int>(kFilterEditorStyle.thresholdColumn); };
  options.itemBuilder = [thresholds](int column, int index) {
    const auto i = static_cast<std::size_t>(index);
    return wheelText(column == 0 ? QString(Comp::symbols()[i]) : QString::number(thresholds[i]));
  };
  options.initial = filter.values;
  options.onChanged = storeInto(filter, flow);
  return pickerBox(std::move(options), 0);
}

QWidget* sharpnessPicker(Filter& filter, FlowVoid& flow) {
  PickerFilter::Options options;
  options.columns = 3;
  // The wheels hold six bonuses from "+0" to "+50", the include and not-include pair, and four
  // sharpness colour names.
  options.itemCount = [](int column) { return column == 0 ? 6 : (column == 1 ? 2 : 4); };
  options.columnWidth = [](int) { return std::optional<int>(kFilterEditorStyle.sharpnessColumn); };
  options.itemBuilder = [](int column, int index) {
    // The bonus is ten times the index: index 3 reads "+30".
    if (column == 0) return wheelText("+" + QString::number(10 * index));
    if (column == 1) {
      return wheelText(index == 0 ? q(Local::tr("loc_qyrn_include", {.def = "包含"}))
                                  : q(Local::tr("loc_qyrn_not_include", {.def = "不包含"})));
    }
    return wheelText(q(Local::getSharpnessColorName(index)));
  };
  options.initial = filter.values;
  options.onChanged = storeInto(filter, flow);
  return pickerBox(std::move(options), 0);
}

QWidget* hornPicker(Filter& filter, FlowVoid& flow) {
  // itemBuilder captures this table by reference, so the cache's rows must stay alive while the
  // picker builds entries. The entry count is read once, when the picker is built.
  const TableRows& melodies = Cache::getTableRows("hornskills");
  PickerFilter::Options options;
  options.columns = 1;
  options.itemCount = [count = static_cast<int>(melodies.size())](int) { return count; };
  options.columnWidth = [](int) { return std::optional<int>(kFilterEditorStyle.melodyColumn); };
  options.itemBuilder = [&melodies](int, int index) -> QWidget* {
    // A row whose id is not a 64-bit integer gets an entry with empty text rather than being
    // skipped, so wheel indices stay aligned with the table rows.
    const auto* id = std::get_if<std::int64_t>(&melodies[static_cast<std::size_t>(index)]->id());
    AutoSizeText::Options text;
    text.style = AppTheme::cur().body.withSize(kFilterEditorStyle.melodyTextPx);
    text.minFontSize = kFilterEditorStyle.choiceMinTextPx;
    text.maxLines = 1;
    text.wrapWords = false;
    text.alignment = Qt::AlignCenter;
    text.textAlign = TextAlign::center;
    return new AutoSizeText(id ? q(Local::getMelodySkillName(*id)) : QString(), text);
  };
  options.initial = filter.values;
  options.onChanged = storeInto(filter, flow);
  return pickerBox(std::move(options), 0);
}

// A picture centred in a box of `box` × `box`.
QWidget* boxed(QWidget* picture, int pictureSize, int box) {
  auto* holder = new QWidget;
  holder->setFixedSize(box, box);
  picture->setParent(holder);
  // The picture is centred with integer offsets. A 14 px slot icon in a 32 px box sits at (32 −
  // 14) / 2 = 9 on both axes, and a 30 px coating in a 30 px box sits at 0.
  picture->setGeometry((box - pictureSize) / 2, (box - pictureSize) / 2, pictureSize, pictureSize);
  return holder;
}

// An icon and a one-line name beside it, for a cell of `iconNameCell`.
QWidget* iconAndName(QWidget* icon, const QString& name, qreal minFontSize) {
  const FilterEditorStyle& st = kFilterEditorStyle;
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(st.iconNamePadding);
  layout->setSpacing(st.iconNameGap);
  // The icon is fixed at 24 px, which matches the 24 px height of the icon-and-name cell.
  icon->setFixedSize(st.iconNameIcon, st.iconNameIcon);
  layout->addWidget(icon);
  AutoSizeText::Options options;
  options.style = AppTheme::cur().body;
  options.minFontSize = minFontSize;
  options.maxLines = 1;
  options.wrapWords = false;
  layout->addWidget(new AutoSizeText(name, options), 1);
  return row;
}

// The bowgun values are laid out in two parts. Indices 0 to 3 are flags, of which only flag 0,
// rapid fire, has a choice here; the values from index 4 on are the indices of the chosen
// ammunition rows.
QWidget* bowgunAmmoEditor(Filter& filter, FlowVoid& flow) {
  auto* editor = new QWidget;
  auto* column = new QVBoxLayout(editor);
  kit_detail::noMargins(column);
  column->setSpacing(kFilterEditorStyle.sectionGap);
  const auto cell = [](int) {
    return IconSelector::CellSize{kFilterEditorStyle.iconNameCell.width(),
                                  kFilterEditorStyle.iconNameCell.height()};
  };
  // The rapid-fire trait (flag 0).
  Values values = filter.values;
  // Padding with zeros to four entries makes values[0] and begin() + 4 valid even for an empty
  // filter. For example, {} becomes {0, 0, 0, 0}: no trait and no ammunition.
  values.resize(std::max<std::size_t>(values.size(), 4), 0);
  auto* traits = IconSelector::multi(
      {iconAndName(SharedImage::getAssetImage("img_icon_weapon_rel/img_icon_rapid_mark"),
                   q(Local::tr("RefStatus_0008_004_01", {.def = "速射"})),
                   kFilterEditorStyle.traitMinTextPx)},
      values[0] == 1 ? Values{0} : Values{},
      [&filter, &flow](const Values& selection) {
        Values next = filter.values;
        next.resize(std::max<std::size_t>(next.size(), 4), 0);
        // All four flags are cleared and then set again from the selection; everything after index
        // 3 is kept. Since the trait grid has one child, only flag 0 can be set.
        std::fill(next.begin(), next.begin() + 4, 0);
        for (std::int64_t flag : selection) {
          if (flag >= 0 && flag < 4) next[static_cast<std::size_t>(flag)] = 1;
        }
        storeInto(filter, flow)(next);
      },
      1, cell);
  column->addWidget(traits);
  column->addWidget(shared_wiki_widgets::buildHorizonSeparator());
  // The ammunition types, from index 4 on.
  std::vector<QWidget*> ammo;
  for (const DataTDRow* bullet : Cache::getTableRows("weapon_bowgun_bullet_data")) {
    // A missing field, an id that is not an integer or an unknown item gives an empty icon and an
    // empty name instead of skipping the row, so each choice's index stays equal to its row's
    // position in the bullet table.
    const TdValue* itemCell = bullet->getField("item_id");
    const auto* itemId = itemCell ? std::get_if<std::int64_t>(itemCell) : nullptr;
    const DataTDRow* item = itemId ? Cache::getTableRowByIDSafely("itemdata", *itemId) : nullptr;
    QWidget* icon = item ? shared_wiki_widgets::assetRefImage(ItemRow::icon(*item)) : new QWidget;
    ammo.push_back(iconAndName(icon, item ? q(Local::getItemName(*itemId)) : QString(),
                               kFilterEditorStyle.ammoMinTextPx));
  }
  const int count = static_cast<int>(ammo.size());
  auto* types = IconSelector::multi(
      std::move(ammo), multiShown(Values(values.begin() + 4, values.end()), count),
      [&filter, &flow](const Values& selection) {
        Values next = filter.values;
        next.resize(std::max<std::size_t>(next.size(), 4), 0);
        // The four flags are kept and everything after them is replaced by the new selection. For
        // example, {1, 0, 0, 0, 3, 5} with selection {2} becomes {1, 0, 0, 0, 2}.
        next.erase(next.begin() + 4, next.end());
        next.insert(next.end(), selection.begin(), selection.end());
        storeInto(filter, flow)(next);
      },
      1, cell);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  QSizePolicy policy = types->sizePolicy();
  // Height-for-width lets the resizable scroll area size the wrapping grid by its width, so the
  // ammunition list scrolls vertically only.
  policy.setHeightForWidth(true);
  types->setSizePolicy(policy);
  scroll->setWidget(types);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ThemedScrollBars::apply(scroll);
  // Stretch 1 gives the scroll area all the height left below the traits and the separator.
  column->addWidget(scroll, 1);
  return editor;
}

const std::map<std::string, Builder, std::less<>>& editors() {
  // A function-local static built on the first call and reused afterwards. The transparent
  // std::less<> comparator lets hasFilterEditor look up a string_view without building a
  // std::string. Labels are localised inside the builders, so each editor build reads the current
  // language.
  static const std::map<std::string, Builder, std::less<>> kEditors = {
      {"rare", [](Filter& f, FlowVoid& flow) { return multiNumbers(f, flow, 1, 10); }},
      {"slots", [](Filter& f, FlowVoid& flow) { return slotPicker(f, flow, 3); }},
      {"part",
       [](Filter& f, FlowVoid& flow) -> QWidget* {
         // The five armour-part icons come from part indices 0 to 4, and any number of parts can
         // be chosen.
         std::vector<QWidget*> icons;
         for (int part = 0; part < 5; ++part) icons.push_back(shared_wiki_widgets::buildArmorIcon(part, 0));
         return IconSelector::multi(std::move(icons), multiShown(f.values, 5), storeInto(f, flow));
       }},
      {"skillNum", [](Filter& f, FlowVoid& flow) { return multiNumbers(f, flow, 0, 6); }},
      {"my_stars",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_filter_include_my_stars", {.def = "包含收藏条目"})),
                             q(Local::tr("loc_qyrn_filter_exclude_my_stars", {.def = "不包含收藏条目"}))});
       }},
      {"skillType",
       [](Filter& f, FlowVoid& flow) {
         std::vector<QString> names;
         // The same four skill groups as the editor's group captions, with one choice at a time.
         for (int i = 0; i < 4; ++i) names.push_back(q(Local::getSkillGroupName(i)));
         return singleTexts(f, flow, names);
       }},
      {"mixedDecorSkill",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(
             f, flow,
             {q(Local::tr("loc_qyrn_from_mixed_decors", {.def = "可用多技能装饰品发动"})),
              q(Local::tr("loc_qyrn_not_from_mixed_decors", {.def = "不可用多技能装饰品发动"})),
              q(Local::tr("loc_qyrn_not_from_decors", {.def = "不可用装饰品发动"}))});
       }},
      {"skillSlots", [](Filter& f, FlowVoid& flow) { return slotPicker(f, flow, 1); }},
      {"decorslot",
       [](Filter& f, FlowVoid& flow) -> QWidget* {
         // The slot levels 1 to 3 are stored as indices 0 to 2, and only one can be chosen.
         std::vector<QWidget*> slots;
         for (int level = 1; level <= 3; ++level) {
           slots.push_back(boxed(SharedImage::getAssetImage(QString("gameui/icon_slot%1").arg(level)),
                                 kFilterEditorStyle.slotSizeIcon, kFilterEditorStyle.slotSizeBox));
         }
         return IconSelector::single(std::move(slots), singleShown(f.values, 3), storeInto(f, flow));
       }},
      {"decor_type",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_filter_decor_weapon_type", {.def = "武器装饰品"})),
                             q(Local::tr("loc_qyrn_filter_decor_armor_type", {.def = "防具装饰品"}))});
       }},
      {"itemtype",
       [](Filter& f, FlowVoid& flow) {
         std::vector<QString> names;
         // The choices follow the order of ItemTypeFilter::types(), so the stored index is a
         // position in that list, not the type code.
         for (std::int64_t type : ItemTypeFilter::types()) names.push_back(q(Local::getItemType(type)));
         return singleTexts(f, flow, names);
       }},
      {"itemmix",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_filter_item_mix_result", {.def = "调和产物道具"})),
                             q(Local::tr("loc_qyrn_filter_item_not_mix_result", {.def = "非调和产物道具"}))});
       }},
      {"race",
       [](Filter& f, FlowVoid& flow) {
         std::vector<QString> names;
         // Sixteen monster families, indices 0 to 15, one choice at a time.
         for (int species = 0; species < 16; ++species) names.push_back(q(Local::getMonsterFamily(species)));
         return singleTexts(f, flow, names);
       }},
      {"size",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_large_monsters", {.def = "大型怪物"})),
                             q(Local::tr("loc_qyrn_small_monsters", {.def = "小型怪物"})),
                             q(Local::tr("loc_qyrn_endemic_life", {.def = "环境生物"})),
                             q(Local::tr("loc_qyrn_fish", {.def = "鱼类"}))});
       }},
      {"dlc",
       [](Filter& f, FlowVoid& flow) -> QWidget* {
         // Base game and DLC can both be chosen, unlike the other two-text filters, which allow
         // only one choice.
         std::vector<QWidget*> texts = {textChoice(q(Local::tr("loc_qyrn_base_game", {.def = "游戏本体"}))),
                                        textChoice(q(Local::tr("loc_qyrn_great_game", {.def = "DLC"})))};
         return IconSelector::multi(std::move(texts), multiShown(f.values, 2), storeInto(f, flow), 0,
                                    textCell);
       }},
      {"mission_source",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow, {q(Local::getNPCMissionSource(0)), q(Local::getNPCMissionSource(1))});
       }},
      {"quest_source",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::getQuestSourceName(1)), q(Local::getQuestSourceName(2)),
                             q(Local::getQuestSourceName(3))});
       }},
      {"atk",
       [](Filter& f, FlowVoid& flow) { return thresholdPicker(f, flow, WeaponAttackFilter::thresholds()); }},
      {"aff", [](Filter& f,
                 FlowVoid& flow) { return thresholdPicker(f, flow, WeaponAffinityFilter::thresholds()); }},
      {"wpdef",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_has_defence", {.def = "有防御力"})),
                             q(Local::tr("loc_qyrn_no_defence", {.def = "无防御力"}))});
       }},
      {"element",
       [](Filter& f, FlowVoid& flow) -> QWidget* {
         std::vector<QWidget*> icons;
         // Ten element icons, codes 0 to 9, one choice at a time; the stored value is the code's
         // index.
         for (int code = 0; code < 10; ++code) icons.push_back(SharedGame::buildElementIcon(code, true));
         return IconSelector::single(std::move(icons), singleShown(f.values, 10), storeInto(f, flow));
       }},
      {"wpmaxup",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_filter_weapon_max_upgraded", {.def = "最终派生"})),
                             q(Local::tr("loc_qyrn_filter_weapon_not_max_upgraded", {.def = "非最终派生"}))});
       }},
      {"sharpness", sharpnessPicker},
      {"artian_weapons",
       [](Filter& f, FlowVoid& flow) {
         return singleTexts(f, flow,
                            {q(Local::tr("loc_qyrn_include_artian_weapons", {.def = "包含机械武器"})),
                             q(Local::tr("loc_qyrn_exclude_artian_weapons", {.def = "不包含机械武器"}))});
       }},
      {"gunlancetype",
       [](Filter& f, FlowVoid& flow) {
         std::vector<QString> names;
         // The stored index is a position in kShellTypes, not the shell code itself.
         for (std::int64_t code : WeaponGunlanceTypeFilter::kShellTypes)
           names.push_back(q(Local::getGunlanceAmmoType(code)));
         return singleTexts(f, flow, names);
       }},
      {"gunlancelevel", [](Filter& f, FlowVoid& flow) { return singleNumbers(f, flow, 1, 8); }},
      {"slashaxephial",
       [](Filter& f, FlowVoid& flow) {
         std::vector<QString> names;
         for (std::int64_t code : WeaponSlashAxePhialFilter::kPhialTypes)
           names.push_back(q(Local::getSlashAxeAmmoType(code)));
         return singleTexts(f, flow, names);
       }},
      {"chargebladephial",
       [](Filter& f, FlowVoid& flow) {
         std::vector<QString> names;
         for (std::int64_t code : WeaponChargeBladePhialFilter::kPhialTypes) {
           names.push_back(q(Local::getChargeBladeAmmoType(code)));
         }
         return singleTexts(f, flow, names);
       }},
      {"insectglaivelevel", [](Filter& f, FlowVoid& flow) { return singleNumbers(f, flow, 1, 15); }},
      {"bowammo",
       [](Filter& f, FlowVoid& flow) -> QWidget* {
         std::vector<QWidget*> icons;
         // Coatings are multiple-choice icons in square 30 px cells, with one cell per coating up
         // to kCoatings.
         for (int coating = 0; coating < WeaponBowAmmoTypeFilter::kCoatings; ++coating) {
           icons.push_back(boxed(shared_wiki_widgets::buildBowAmmoIcon(coating, false),
                                 kFilterEditorStyle.coatingIcon, kFilterEditorStyle.coatingIcon));
         }
         return IconSelector::multi(
             std::move(icons), multiShown(f.values, WeaponBowAmmoTypeFilter::kCoatings), storeInto(f, flow),
             0, [](int) {
               return IconSelector::CellSize{kFilterEditorStyle.coatingIcon, kFilterEditorStyle.coatingIcon};
             });
       }},
      {"bgammo", bowgunAmmoEditor},
      {"hornskill", hornPicker},
  };
  return kEditors;
}

}  // namespace

QWidget* buildFilterEditor(Filter& filter, FlowVoid& flow) {
  const auto& table = editors();
  const auto it = table.find(filter.filterKey());
  // A key with no entry gives an empty widget rather than null, so a selected row always shows
  // something; callers can test the key first with hasFilterEditor.
  if (it == table.end()) return new QWidget;
  return it->second(filter, flow);
}

bool hasFilterEditor(std::string_view filterKey) {
  // A key has an editor exactly when it is in the same table that buildFilterEditor reads.
  return editors().count(filterKey) != 0;
}
