/*
 * Builds the bowgun section: a parts panel with one line and one slider for each slot that has
 * parts, and an ammunition panel made of a header, the rows, the rapid-fire legend and a tip. The
 * part lines and the ammunition rows are FlowWidgets on the delegate's statFlow. Each rebuild
 * reads the delegate's current bowgunPartChoices, while the sliders sit outside those regions and
 * write the choices through setBowgunPartChoice. The header and the rows share the kNameColumns
 * and kValueColumns stretch factors so their columns line up, and every size comes from
 * kAmmoTableStyle.
 */
#include "features/wiki/pages/weapon/bowgun_section.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <string>
#include <vector>

#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/wiki/pages/weapon/bowgun_ammo.h"
#include "domain/wiki/pages/weapon/slider_stops.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/pages/weapon/weapon_slider_row.h"
#include "features/wiki/pages/weapon/weapons_detail_delegate.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

using equipment_rows::text;

namespace {

// The bowgun's part lines and ammunition table.
struct AmmoTableStyle {
  int icon = 16;    // a part's, an ammunition's and the rapid-fire mark
  int iconGap = 4;  // between an icon and its name
  // The floor for every shrinking text built here: a one-line label may shrink to this size but
  // not below it, and is never wrapped instead.
  int minTextPx = tok::textTiny;
  int rowMinHeight = 24;
  QMargins rowPadding{0, 2, 0, 2};  // a row's and the header's
  int valueTextPx = tok::textTitle;
  int rapidMarkEnd = 15;  // after a capacity's rapid-fire mark
  int headerNameInset = 12;
  int legendHeight = 20;
  int legendGap = 3;  // between the legend's mark and its text
  int legendTextPx = tok::textBody;
  QMargins legendPadding{3, 0, 3, 0};
  int tipTextPx = tok::textBody;
  int sectionGap = 2;  // between the part lines and sliders, and between the section's blocks
};
// One shared instance, so the header, the rows and the legend all read the same sizes.
constexpr AmmoTableStyle kAmmoTableStyle{};

// Stretch factors shared by the header and every ammunition row: the name takes 4 of 8 parts of
// the width and the level and capacity take 2 each, so each header label sits over its values.
constexpr int kNameColumns = 4;
constexpr int kValueColumns = 2;

// Wraps `child` in a new box that paints `colour` behind it, inside `margins`. The layout
// reparents the child into the box, and the returned box stays unparented until the caller adds it
// somewhere.
QWidget* filled(QWidget* child, const QColor& colour, const QMargins& margins) {
  auto* box = new QWidget();
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, colour);
  box->setPalette(palette);
  auto* layout = new QHBoxLayout(box);
  kit_detail::flush(layout);
  layout->setContentsMargins(margins);
  layout->addWidget(child);
  return box;
}

// A one-line AutoSizeText that shrinks toward minTextPx rather than wrapping. Its text alignment
// follows the horizontal part of `alignment`: Qt::AlignCenter contains AlignHCenter and gives
// center, AlignRight | AlignVCenter gives end, and anything else gives start.
AutoSizeText* shrinkingText(const QString& value, const TextStyle& style, Qt::Alignment alignment) {
  AutoSizeText::Options options;
  options.style = style;
  options.minFontSize = kAmmoTableStyle.minTextPx;
  options.maxLines = 1;
  options.alignment = alignment;
  options.textAlign = (alignment & Qt::AlignHCenter) ? TextAlign::center
                      : (alignment & Qt::AlignRight) ? TextAlign::end
                                                     : TextAlign::start;
  return new AutoSizeText(value, options);
}

// Treats the cell as a localisation key and returns its localised text. A missing cell or a
// non-string cell gives an empty QString without calling the localiser.
QString cellText(const DataTDRow& row, const char* column) {
  const TdValue* cell = row.getField(column);
  const auto* key = cell == nullptr ? nullptr : std::get_if<std::string>(cell);
  return key == nullptr ? QString()
                        : QString::fromStdString(I18nManager::localize(*key, {.defaultValue = ""}));
}

// The chosen part's line: the part icon and the name of its item, its description as tooltip.
QWidget* partLine(const DataTDRow& part) {
  // The name comes from the first related customize-item row. Without one, the name falls back to
  // the bare item id and the tooltip is empty.
  const std::int64_t itemId = BowgunAmmo::partItemId(part);
  const std::vector<DataTDRow*>* items = part.related("bowguncustomizeitemdata");
  const DataTDRow* item = items == nullptr || items->empty() ? nullptr : items->front();
  QWidget* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(kAmmoTableStyle.iconGap);
  // The same asset picture serves every part, whatever its item.
  QWidget* icon = shared_wiki_widgets::getAssetImage(QStringLiteral("img_icon_item/img_icon_item_150"));
  icon->setFixedSize(kAmmoTableStyle.icon, kAmmoTableStyle.icon);
  layout->addWidget(icon);
  QWidget* name =
      SharedGame::buildTappableText(item == nullptr ? QString::number(itemId) : cellText(*item, "_Name"));
  name->setObjectName("partName");
  layout->addWidget(name, 1);
  // The tooltip wraps the whole line, so the description shows over the icon and the name alike.
  return SharedGame::buildTooltip(line, item == nullptr ? QString() : cellText(*item, "_Explain"));
}

// Maps a value's tone to its text colour. The return after the switch covers any value outside the
// four enumerators.
QColor toneColour(AmmoTone tone) {
  switch (tone) {
    case AmmoTone::none:
      return SharedColor::inactiveColor;
    case AmmoTone::same:
      return SharedColor::primaryColor;
    case AmmoTone::raised:
      return palette::raisedAmmo;
    case AmmoTone::lowered:
      return palette::danger;
  }
  return SharedColor::primaryColor;
}

// A centred, shrinking value in its tone's colour, with an object name that marks the column it
// belongs to.
QWidget* valueCell(const AmmoValue& value, const char* name) {
  AutoSizeText* view = shrinkingText(
      QString::fromStdString(value.text()),
      AppTheme::cur().caption.withSize(kAmmoTableStyle.valueTextPx).withColor(toneColour(value.tone)),
      Qt::AlignCenter);
  view->setObjectName(name);
  return view;
}

// One tappable ammunition line: the icon and name in 4 stretch parts, then the level and capacity
// in 2 each, with a separator under the line.
QWidget* ammoRow(const BowgunAmmoRow& ammo) {
  const AmmoTableStyle& st = kAmmoTableStyle;
  QWidget* line = kit_detail::plainBox();
  line->setObjectName("ammoRow");
  line->setMinimumHeight(st.rowMinHeight);
  auto* layout = new QHBoxLayout(line);
  kit_detail::flush(layout);
  layout->setContentsMargins(st.rowPadding);

  QWidget* name = kit_detail::plainBox();
  auto* nameLayout = new QHBoxLayout(name);
  kit_detail::noMargins(nameLayout);
  nameLayout->setSpacing(st.iconGap);
  // The leading stretch pushes the icon and name to the right edge, under the header's
  // right-aligned name label.
  nameLayout->addStretch(1);
  // An empty box of icon size stands in when the ammunition is not loadable or its item row is
  // missing, so every name keeps the same indent.
  QWidget* icon = kit_detail::plainBox();
  if (ammo.loadable) {
    if (const DataTDRow* item = Cache::getTableRowByIDSafely("itemdata", ammo.itemId))
      icon = shared_wiki_widgets::assetRefImage(ItemRow::icon(*item));
  }
  icon->setFixedSize(st.icon, st.icon);
  nameLayout->addWidget(icon);
  TappableTextOptions nameStyle;
  if (!ammo.loadable) nameStyle.color = palette::unloadableText;
  QWidget* title =
      SharedGame::buildTappableText(QString::fromStdString(Local::getItemName(ammo.itemId)), nameStyle);
  title->setObjectName("ammoName");
  nameLayout->addWidget(title);
  layout->addWidget(name, kNameColumns);

  layout->addWidget(valueCell(ammo.level, "ammoLevel"), kValueColumns);
  QWidget* capacity = valueCell(ammo.capacity, "ammoCapacity");
  // With rapid fire, the capacity shares its column with the mark and a trailing rapidMarkEnd gap,
  // so the value centres in the width that is left.
  if (ammo.rapid) {
    QWidget* stack = kit_detail::plainBox();
    auto* over = new QHBoxLayout(stack);
    kit_detail::flush(over);
    over->addWidget(capacity, 1);
    QWidget* mark = shared_wiki_widgets::buildWikiAmmoShootType();
    mark->setObjectName("rapidMark");
    mark->setFixedSize(st.icon, st.icon);
    over->addWidget(mark, 0, Qt::AlignVCenter);
    over->addSpacing(st.rapidMarkEnd);
    capacity = stack;
  }
  layout->addWidget(capacity, kValueColumns);

  // The id is captured by value because the tap handler outlives `ammo`, an element of the vector
  // that ammoRows iterates over.
  const std::int64_t item = ammo.itemId;
  QWidget* tappable = new TapArea(
      line, [item] { Nav::navigate("app://enddrawer/detail/itemdata?id=" + std::to_string(item)); });
  QWidget* withSeparator = kit_detail::plainBox();
  auto* column = new QVBoxLayout(withSeparator);
  kit_detail::flush(column);
  column->addWidget(tappable);
  column->addWidget(shared_widgets::buildSeparator());
  return withSeparator;
}

// Reads the part choices at build time, so each statFlow rebuild lists the rows for the parts
// chosen now. It takes the items fitted by the chosen parts, then builds one row per
// BowgunAmmo::rows entry.
QWidget* ammoRows(const WeaponsDetailDelegate& delegate, const DataTDRow& row) {
  const RowIntList special = WeaponRow::special(row);
  const std::vector<std::int64_t> fitted =
      BowgunAmmo::fittedItems(row, special.get(), delegate.bowgunPartChoices);
  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  for (const BowgunAmmoRow& ammo : BowgunAmmo::rows(special.get(), fitted)) layout->addWidget(ammoRow(ammo));
  return column;
}

// Uses the same stretch factors and rowPadding as ammoRow so each label sits over its column. The
// name label is right-aligned and inset from the left by headerNameInset.
QWidget* tableHeader() {
  QWidget* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::flush(layout);
  layout->setContentsMargins(kAmmoTableStyle.rowPadding);
  const TextStyle style = AppTheme::cur().bodyLight.withColor(SharedColor::contrastColor);
  QWidget* name = shrinkingText(text("loc_qyrn_name", "名称"), style, Qt::AlignRight | Qt::AlignVCenter);
  auto* nameInset = kit_detail::plainBox();
  auto* insetLayout = new QHBoxLayout(nameInset);
  insetLayout->setContentsMargins(kAmmoTableStyle.headerNameInset, 0, 0, 0);
  insetLayout->addWidget(name);
  layout->addWidget(nameInset, kNameColumns);
  layout->addWidget(shrinkingText(text("loc_qyrn_lv", "等级"), style, Qt::AlignCenter), kValueColumns);
  layout->addWidget(shrinkingText(text("loc_qyrn_ammo_capacity", "装填数"), style, Qt::AlignCenter),
                    kValueColumns);
  QWidget* bar = filled(line, SharedColor::primaryColor, {});
  bar->setObjectName("ammoHeader");
  return bar;
}

// Explains the rapid-fire mark used in the capacity column: the same mark at icon size beside the
// shoot-type name, on a primary-colour band.
QWidget* rapidLegend() {
  const AmmoTableStyle& st = kAmmoTableStyle;
  QWidget* line = kit_detail::plainBox();
  line->setFixedHeight(st.legendHeight);
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(st.legendGap);
  QWidget* mark = shared_wiki_widgets::buildWikiAmmoShootType();
  mark->setFixedSize(st.icon, st.icon);
  layout->addWidget(mark);
  layout->addWidget(
      shrinkingText(QString::fromStdString(Local::getAmmoShootType(0)),
                    AppTheme::cur().caption.withSize(st.legendTextPx).withColor(SharedColor::contrastColor),
                    Qt::AlignLeft | Qt::AlignVCenter),
      1);
  QWidget* legend = filled(line, SharedColor::primaryColor, st.legendPadding);
  legend->setObjectName("rapidLegend");
  return legend;
}

// The first slider position that chooses part `choice` of `parts`: the inverse of ⌊i(n−1)/n⌋.
int partPosition(std::int64_t parts, std::int64_t choice) {
  // One part or fewer, a negative choice, or a choice at or past `parts` all give position 0.
  if (parts <= 1 || choice <= 0 || choice >= parts) return 0;
  // Rounds choice·n/(n−1) up, written as (choice·n + n − 2)/(n − 1). With n = 3, choice 1 gives
  // 4/2 = 2, and ⌊2·2/3⌋ = 1 while ⌊1·2/3⌋ = 0. Choice 2 gives 7/2 = 3, and ⌊3·2/3⌋ = 2.
  return static_cast<int>((choice * parts + parts - 2) / (parts - 1));
}

}  // namespace

namespace weapon_views {

QWidget* buildBowgunSection(WeaponsDetailDelegate& delegate, std::shared_ptr<const DataTDRow> row) {
  // The lambdas keep this pointer, so the delegate must outlive the widgets built here. `row` is
  // captured as a shared_ptr and lives as long as they do.
  WeaponsDetailDelegate* owner = &delegate;
  const RowIntList special = WeaponRow::special(*row);

  QWidget* parts = kit_detail::plainBox();
  parts->setObjectName("bowgunParts");
  auto* partsLayout = new QVBoxLayout(parts);
  kit_detail::noMargins(partsLayout);
  partsLayout->setSpacing(kAmmoTableStyle.sectionGap);
  // Slots 0 and 1. The slider's stop count and its handler both use the part count read here once,
  // while the line re-reads the slot's parts on each rebuild.
  for (int slot = 0; slot < 2; ++slot) {
    const auto count = static_cast<std::int64_t>(BowgunAmmo::slotParts(*row, special.get(), slot).size());
    if (count == 0) continue;  // a slot without parts has no line and no slider
    auto* line = new FlowWidget(&delegate.statFlow, [owner, row, slot](FlowWidget&) {
      return detail_blocks::guarded("bowgun part", [&]() -> QWidget* {
        // Re-reads the special list on every rebuild instead of using `special`, a local that is
        // gone once this function returns.
        const RowIntList list = WeaponRow::special(*row);
        const DataTDRow* part = BowgunAmmo::chosenPart(BowgunAmmo::slotParts(*row, list.get(), slot),
                                                       owner->bowgunPartChoices[slot]);
        // Returns nullptr when chosenPart finds no part for the current choice.
        return part == nullptr ? nullptr : partLine(*part);
      });
    });
    line->setObjectName("bowgunPartRegion");
    partsLayout->addWidget(line);
    // The slider has `count` stops and starts at the first position of the current choice. It sits
    // outside the FlowWidget, so rebuilding the line after a choice change does not replace the
    // slider being dragged. A position that partIndex maps to nothing sets choice 0.
    QSlider* slider = buildSlider(
        static_cast<int>(count), partPosition(count, delegate.bowgunPartChoices[slot]),
        [owner, slot, count](int position) {
          owner->setBowgunPartChoice(slot, slider_stops::partIndex(count, position).value_or(0));
        },
        true);
    slider->setObjectName(slot == 0 ? "partSlider1" : "partSlider2");
    partsLayout->addWidget(buildSliderRow(
        {sliderLabel(text("loc_qyrn_bowgun_customize_slot", "零件槽") + QString::number(slot + 1))}, slider));
  }

  // The whole list of ammunition rows is one region, so any statFlow rebuild recomputes every row
  // from the current part choices.
  auto* rows = new FlowWidget(&delegate.statFlow, [owner, row](FlowWidget&) {
    return detail_blocks::guarded("bowgun ammunition", [&] { return ammoRows(*owner, *row); });
  });
  rows->setObjectName("ammoRegion");
  QWidget* body = kit_detail::plainBox();
  auto* bodyLayout = new QVBoxLayout(body);
  kit_detail::flush(bodyLayout);
  bodyLayout->addWidget(tableHeader());
  bodyLayout->addWidget(rows);
  bodyLayout->addWidget(rapidLegend());
  // The tip is rich text wrapped in a paragraph whose inline font size is tipTextPx, passed to
  // buildRubyText.
  bodyLayout->addWidget(SharedGame::buildRubyText(
      QStringLiteral("<p style=\"font-size:%1px\">").arg(kAmmoTableStyle.tipTextPx) +
      QString::fromStdString(
          Local::tr("Tips_EXP_25", {.def = "在速射模式可以消耗能量，<br>以一发特定弹药连续射击。"})) +
      QStringLiteral("</p>")));
  QWidget* ammo =
      SharedGame::buildGroupPanel(SharedGame::buildGroupTitle(text("loc_qyrn_ammo_info", "弹药信息")), body);
  ammo->setObjectName("ammoPanel");

  QWidget* section = kit_detail::plainBox();
  section->setObjectName("bowgunSection");
  auto* layout = new QVBoxLayout(section);
  kit_detail::noMargins(layout);
  layout->setSpacing(kAmmoTableStyle.sectionGap);
  // partsLayout is empty when both slots were skipped. The unused parts box then has no parent and
  // is deleted here, and the section holds only the ammunition panel.
  if (partsLayout->count() > 0)

    layout->addWidget(
        equipment_rows::viewRow(text("loc_qyrn_choose_bowgun_customize", "可改装强化零件"), parts));
  else
    delete parts;
  layout->addWidget(ammo);
  return section;
}

}  // namespace weapon_views
