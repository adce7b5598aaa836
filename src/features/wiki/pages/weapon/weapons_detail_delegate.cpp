/*
 * Builds a weapon's detail page in four sections: basic information, upgrade relations, crafting
 * and the support ship offer, each made inside its own labelled guarded call. Before the basic
 * group is built, the row is prepared. An artian weapon gets a row combined from digits decoded
 * from the query's "artian" value, and any other weapon uses the row as given. The handicraft
 * level and the two bowgun part choices are page state that is reset for each new entry. Their
 * setters rebuild only the flow that follows them, sharpnessFlow or statFlow, so the rest of the
 * page stays in place.
 */
#include "features/wiki/pages/weapon/weapons_detail_delegate.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <string>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/math_op.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/blocks/gear_skill_entries.h"
#include "domain/wiki/pages/safe_cells.h"
#include "domain/wiki/values/slot_values.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/detail_style.h"
#include "features/wiki/pages/blocks/facility_link.h"
#include "features/wiki/pages/blocks/gear_skill_list.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/pages/facility/page_end_drawer_support_ship.h"
#include "features/wiki/pages/weapon/bowgun_section.h"
#include "features/wiki/pages/weapon/weapon_sharpness_rows.h"
#include "features/wiki/pages/weapon/weapon_type_rows.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"
#include "ui/shell/view_registry.h"

using detail_blocks::guarded;
using equipment_rows::text;
using equipment_rows::textRow;
using equipment_rows::viewRow;

namespace {

// The weapon page's own rows: the series name with the upgrade tree mark after it, and the value
// columns of the sharpness and type groups.
struct WeaponDetailStyle {
  int treeIcon = 16;  // after a weapon's series, the upgrade tree mark
  int seriesGap = 4;  // between the series name and that mark
  int columnGap = 2;  // between the lines of the sharpness and type groups' value columns
};
constexpr WeaponDetailStyle kWeaponDetailStyle{};

constexpr int kLightBowgun = 11;
constexpr int kHeavyBowgun = 12;

// This is the detail link that the upgrade tree opens when a weapon is chosen in it.
std::string weaponDetailUrl(std::int64_t weaponId) {
  return "app://enddrawer/detail/weapons?id=" + std::to_string(weaponId);
}

// The weapon's name; its type comes from its id.
std::string weaponName(std::int64_t id, bool second) {
  return Local::getWeaponName(id, weaponTypeIndexOfId(id), second);
}

// Null children are skipped, so optional lines can be passed as null.
QWidget* weaponColumn(const std::vector<QWidget*>& children, int spacing = 0) {
  QWidget* box = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(box);
  kit_detail::noMargins(layout);
  layout->setSpacing(spacing);
  for (QWidget* child : children) {
    if (child != nullptr) layout->addWidget(child);
  }
  return box;
}

// The series name as a link, then the tree icon: a tap opens the upgrade tree of the type.
QWidget* seriesRow(std::int64_t seriesId, int weaponType, std::int64_t weaponId) {
  QWidget* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(kWeaponDetailStyle.seriesGap);
  layout->addWidget(
      SharedGame::buildTappableText(QString::fromStdString(Local::getWeaponSeriesName(seriesId))));
  layout->addWidget(new StandardIconView(StandardIcon::accountTree, kWeaponDetailStyle.treeIcon,
                                         SharedColor::primaryColorActive));
  line->setObjectName("weaponSeries");
  PropertyOptions options;
  options.valueWidget = line;
  // The callback does nothing when no tree view is registered. Otherwise, action 1 with a chosen
  // id navigates to that weapon's detail page, and any other result is ignored.
  options.callback = [weaponType, weaponId] {
    if (!ViewRegistry::showWeaponTree) return;
    ViewRegistry::showWeaponTree(weaponType, weaponId, [](int action, std::optional<std::int64_t> chosen) {
      if (action == 1 && chosen) Nav::navigate(weaponDetailUrl(*chosen));
    });
  };
  return SharedGame::buildProperty(text("loc_qyrn_weapon_series", "武器系列"), options);
}

// An attack value in the primary colour, grey at 0.
QWidget* attackRow(const QString& caption, std::int64_t value) {
  PropertyOptions options;
  options.value = QString::number(value);
  options.valueColor = value == 0 ? SharedColor::inactiveColor : SharedColor::primaryColor;
  return SharedGame::buildProperty(caption, options);
}

QWidget* weaponElementLine(std::int64_t element, std::int64_t value) {
  QWidget* line = kit_detail::plainBox();
  line->setObjectName("element");
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(st::wikiDetailBody.elementGap);
  QWidget* icon = SharedGame::buildElementIcon(static_cast<int>(element), true);
  icon->setFixedSize(st::wikiDetailBody.elementIcon, st::wikiDetailBody.elementIcon);
  layout->addWidget(icon);
  layout->addWidget(SharedGame::buildText(QString::fromStdString(Local::getElementTypeName(element)) + " " +
                                          QString::number(value)));
  return line;
}

QWidget* elementRow(const DataTDRow& row) {
  const std::array<std::int64_t, 2> element = WeaponRow::element(row);
  QWidget* value = nullptr;
  // A first element id of 0 shows the none view. A second element line is added only when
  // hasTwoElement returns at least an id and a value.
  if (element[0] == 0) {
    value = SharedGame::buildNone();
  } else {
    std::vector<QWidget*> lines{weaponElementLine(element[0], element[1])};
    if (const std::vector<std::int64_t> second = WeaponRow::hasTwoElement(row); second.size() >= 2)
      lines.push_back(weaponElementLine(second[0], second[1]));
    value = weaponColumn(lines, st::wikiDetailBody.linesGap);
  }
  return viewRow(text("loc_qyrn_elements", "属性值"), value);
}

QWidget* slotsRow(const DataTDRow& row) {
  // Only the first three slot values are passed to buildSlots.
  const std::vector<std::int64_t> slots = SlotValues::fetchSlots(SlotValues::weapon(row));
  return viewRow(text("loc_qyrn_slots", "插槽"),
                 shared_wiki_widgets::buildSlots(
                     {static_cast<int>(slots[0]), static_cast<int>(slots[1]), static_cast<int>(slots[2])}));
}

QWidget* entryPanel(const QString& title, const std::vector<QWidget*>& entries) {
  return SharedGame::buildGroupPanel(SharedGame::buildGroupTitle(title), weaponColumn(entries));
}

}  // namespace

void WeaponsDetailDelegate::parseTypeID(const std::string& table, std::int64_t entryId) {
  DetailDelegate::parseTypeID(table, entryId);
  // Each new entry starts at handicraft level 5 with both bowgun part choices at 0, so no state
  // carries over from the previous weapon.
  handicraftLevel = 5;
  bowgunPartChoices = {0, 0};
}

void WeaponsDetailDelegate::parseDelegateParams(const DetailParams& query) {
  // The digits are cleared first, so a query without "artian" leaves none, and prepareRow then
  // uses all zeros for an artian weapon.
  artianDigits.clear();
  const auto value = [&query](const char* key) {
    const auto it = query.find(key);
    return it == query.end() ? std::optional<std::string>() : std::optional<std::string>(it->second);
  };
  if (const std::optional<std::string> artian = value("artian")) {
    artianDigits = decodeArtianIds(MathOp::parseInt(*artian));
  }
  // fromEditor is true only when the "fromeditor" value parses to 1.
  fromEditor = MathOp::parseInt(value("fromeditor")) == 1;
}

std::shared_ptr<const DataTDRow> WeaponsDetailDelegate::prepareRow(const DataTDRow& row) {
  const std::int64_t weaponId = rowIntId(row);
  if (isArtianWeapon(weaponId)) {
    // A short digit list is replaced by kArtianDigitCount zeros rather than padded, so any digits
    // in a partial list are lost.
    if (artianDigits.size() < kArtianDigitCount) artianDigits.assign(kArtianDigitCount, 0);
    // If combining yields no row, the row as given is used, just as for a non-artian weapon.
    if (std::shared_ptr<const DataTDRow> combined = combineArtianDatarow(artianDigits, row)) return combined;
  }
  // Not owned: the cache keeps the row for as long as the page can show it.
  return std::shared_ptr<const DataTDRow>(std::shared_ptr<const DataTDRow>(), &row);
}

void WeaponsDetailDelegate::setHandicraftLevel(std::int64_t level) {
  // An unchanged level returns early, so a repeated value rebuilds nothing. A new level rebuilds
  // only the sharpnessFlow regions.
  if (level == handicraftLevel) return;
  handicraftLevel = level;
  sharpnessFlow.rebuild();
}

void WeaponsDetailDelegate::setBowgunPartChoice(int slot, std::int64_t choice) {
  // Slots outside 0 to 1 and unchanged choices are ignored. A change rebuilds statFlow, which the
  // attack and base attack regions follow.
  if (slot < 0 || slot > 1 || bowgunPartChoices[static_cast<std::size_t>(slot)] == choice) return;
  bowgunPartChoices[static_cast<std::size_t>(slot)] = choice;
  statFlow.rebuild();
}

void WeaponsDetailDelegate::openArtianEditor(QWidget* context, std::int64_t weaponId) const {
  // Both values are read before popPage, so nothing of this delegate is read after the page is
  // popped.
  const bool back = fromEditor;
  const std::int64_t number = encodeArtianIds(artianDigits);
  shared_widgets::popPage(context);
  // When the page was opened from the editor, popping it returns there. Otherwise the editor is
  // opened with the encoded digits and this weapon's id.
  if (back) return;
  Nav::navigate("app://sub/artian_weapon?artians=" + std::to_string(number) +
                "&weaponId=" + std::to_string(weaponId));
}

QWidget* WeaponsDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon("weapon icon", [&] {
    return shared_wiki_widgets::buildWeaponIcon(static_cast<int>(WeaponRow::weaponType(row)),
                                                static_cast<int>(WeaponRow::rarity(row)));
  });
}

QString WeaponsDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &weaponName);
}

std::string WeaponsDetailDelegate::toString() const {
  return "WeaponsDetailDelegate(type: " + type + ", id: " + std::to_string(id) +
         ", handicraft: " + std::to_string(handicraftLevel) + ")";
}

QWidget* WeaponsDetailDelegate::artianRow(QWidget* context, std::int64_t weaponId) {
  QWidget* bar = buildArtianBar(weaponId, artianDigits);
  bar->setObjectName("artianBar");
  PropertyOptions options;
  options.valueWidget = bar;
  // A tap on the bar goes to openArtianEditor, with the page widget as context.
  options.callback = [this, context, weaponId] { openArtianEditor(context, weaponId); };
  return SharedGame::buildProperty(QString::fromStdString(Local::trArtianWeapon()), options);
}

QWidget* WeaponsDetailDelegate::buildBasicGroup(QWidget* context,
                                                const std::shared_ptr<const DataTDRow>& prepared,
                                                std::int64_t weaponId) {
  const DataTDRow& row = *prepared;
  const int weaponType = static_cast<int>(WeaponRow::weaponType(row));
  std::vector<QWidget*> rows;
  // Null views are dropped, so a block that returns null leaves no gap in the group; for example,
  // the series row returns null for a series id of 0.
  const auto add = [&rows](QWidget* view) {
    if (view != nullptr) rows.push_back(view);
  };
  add(guarded("weapon series", [&]() -> QWidget* {
    const std::int64_t series = WeaponRow::seriesId(row);
    return series == 0 ? nullptr : seriesRow(series, weaponType, weaponId);
  }));
  add(equipment_rows::descriptionRow(Local::getWeaponInfo(weaponId, weaponType), true));
  add(equipment_rows::rarityRow(row, &WeaponRow::rarity));
  // Each region's builder holds `prepared` by value. This keeps a combined artian row alive for as
  // long as the region can rebuild, and each statFlow rebuild reads the attack value again.
  auto* attack = new FlowWidget(&statFlow, [prepared](FlowWidget&) {
    return guarded(
        "attack", [&] { return attackRow(text("loc_qyrn_attack", "攻击力"), WeaponRow::attack(*prepared)); });
  });
  attack->setObjectName("attackRegion");
  add(attack);
  auto* baseAttack = new FlowWidget(&statFlow, [prepared](FlowWidget&) {
    return guarded("base attack", [&] {
      return attackRow(text("loc_qyrn_base_attack", "基础攻击力"), WeaponRow::rawattack(*prepared));
    });
  });
  baseAttack->setObjectName("baseAttackRegion");
  add(baseAttack);
  add(equipment_rows::affinityRow(row));
  add(guarded("defence", [&] {
    return textRow(text("loc_qyrn_defence", "防御力加成"), QString::number(WeaponRow::defence(row)));
  }));
  add(guarded("slots", [&] { return slotsRow(row); }));
  if (WeaponRow::hasElement(row)) add(guarded("element", [&] { return elementRow(row); }));
  // Sharpness rows are built only for weapons with sharpness. They are given the delegate and the
  // prepared row and are stacked in one column.
  if (WeaponRow::hasSharpness(row)) {
    if (QWidget* sharpness = guarded("sharpness", [&] {
          return weaponColumn(weapon_views::buildSharpnessRows(*this, prepared),
                              kWeaponDetailStyle.columnGap);
        }))
      add(sharpness);
  }
  add(equipment_rows::priceRow(safe_cells::intOf(row, "_Price")));
  // The buy price is always shown as a dash.
  add(textRow(text("loc_qyrn_buy_price", "购买价格"), QStringLiteral("-")));
  add(guarded("weapon skills", [&] {
    return viewRow(text("loc_qyrn_skills", "技能"),
                   detail_blocks::buildGearSkillList(
                       gearSkillEntries(row, 4, &WeaponRow::skillId, &WeaponRow::skillLevel)));
  }));
  if (isArtianWeapon(weaponId)) add(guarded("artian bar", [&] { return artianRow(context, weaponId); }));
  // Bowguns get the bowgun section in place of the type rows. Every other type goes through
  // buildTypeRows.
  if (weaponType == kLightBowgun || weaponType == kHeavyBowgun) {
    add(guarded("bowgun section", [&] { return weapon_views::buildBowgunSection(*this, prepared); }));
  } else {
    add(guarded("weapon type rows", [&] {
      return weaponColumn(weapon_views::buildTypeRows(row, weaponType), kWeaponDetailStyle.columnGap);
    }));
  }
  QWidget* group =
      buildGroup(text("loc_qyrn_base_information", "基础信息"), rows, "detail_weapons_group_basic");
  group->setObjectName("weaponBasic");
  return group;
}

QWidget* WeaponsDetailDelegate::buildDetail(QWidget* context, const DataTDRow& row) {
  const std::int64_t weaponId = id;
  // `prepared` is declared outside the lambda so that it is still set after the guarded call
  // returns.
  std::shared_ptr<const DataTDRow> prepared;
  QWidget* basic = guarded("weapon basic information", [&] {
    prepared = prepareRow(row);
    return buildBasicGroup(context, prepared, weaponId);
  });

  QWidget* tree = guarded("upgrade tree", [&]() -> QWidget* {
    std::vector<QWidget*> panels;
    // The parent panel and the children panel are each optional; with neither, the relations group
    // is left out.
    if (const std::int64_t from = WeaponRow::haseiFromId(row); from != 0) {
      panels.push_back(entryPanel(text("loc_qyrn_hasei_from", "派生父武器"),
                                  {SharedGame::buildRelatedEntry(from, "weapons", {})}));
    }
    if (const RowIntList to = WeaponRow::haseiToIds(row); !to.empty()) {
      std::vector<QWidget*> entries;
      for (std::int64_t child : to) entries.push_back(SharedGame::buildRelatedEntry(child, "weapons", {}));
      panels.push_back(entryPanel(text("loc_qyrn_hasei_to", "派生子武器"), entries));
    }
    if (panels.empty()) return nullptr;
    return buildGroup(text("loc_qyrn_hasei_relations", "派生关系"), panels, "detail_weapons_group_hasei");
  });

  QWidget* crafting = guarded("crafting", [&]() -> QWidget* {
    const std::string recipe =
        std::string(weaponTypeName(static_cast<int>(WeaponRow::weaponType(row)))) + "recipe";
    return detail_blocks::buildCraftingGroup(*this, craftingOf(row, recipe), "detail_weapons_group_craft");
  });

  QWidget* ship = guarded("support ship", [&]() -> QWidget* {
    const std::vector<DataTDRow*>* offers = row.related("supportshipdata");
    // Only the first related support ship offer is shown, and with no offers the section is left
    // out.
    if (offers == nullptr || offers->empty()) return nullptr;
    const DataTDRow& offer = *offers->front();
    QWidget* link = detail_blocks::facilityLink(
        PageEndDrawerSupportShip::buildShipItem(offer),
        "app://enddrawer/support_ship?id=" + std::to_string(rowIntId(offer)), true);
    QWidget* panel = SharedGame::buildGroupPanel(
        SharedGame::buildGroupTitle(
            QString::fromStdString(Local::getSupportShipCategoryName(safe_cells::intOf(offer, "_Category")))),
        link);
    return buildGroup(QString::fromStdString(Local::getFacilityText(6, 0)), {panel},
                      "detail_related_support_ship_group");
  });

  // Sections are passed in page order, including any that came back null.
  return detail_blocks::buildDetailBody({basic, tree, crafting, ship});
}
