/*
 * Builds each stat chip from the text and colour WeaponStatValues computes for the row. Each chip
 * goes in a fixed-width box so the columns of cards line up. The box's equal-share layout lets one
 * chip fill it or two chips split it.
 */
#include "features/wiki/views/attr_weapon_stats.h"

#include <QtWidgets/QHBoxLayout>

#include "domain/wiki/values/weapon_stat_values.h"
#include "features/wiki/views/attr_chips.h"

using attr_views::chip;
using attr_views::fixedRow;

QWidget* AttrWeaponAttack::widgetBuilder(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  // The chip takes its text's width: at the chips' 12-px bold type "1040(200)" needs more than
  // the nominal 60 px, and a clipped attack would misreport the weapon.
  QWidget* value = chip(static_cast<int>(StatIcon::attack), WeaponStatValues::attackText(weapon),
                        WeaponStatValues::attackColor(weapon));
  return fixedRow(WeaponStatValues::kAttackBox, {value});
}

// Delegates to WeaponStatValues, so callers outside the views get the same multiplier table.
double AttrWeaponAttack::getWeaponMultiplier(std::int64_t weaponType) {
  return WeaponStatValues::getWeaponMultiplier(weaponType);
}

QWidget* AttrAffinity::widgetBuilder(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  return fixedRow(WeaponStatValues::kStatBox,
                  {chip(static_cast<int>(StatIcon::affinity), WeaponStatValues::affinityText(weapon),
                        WeaponStatValues::affinityColor(weapon))});
}

QWidget* AttrWeaponElement::widgetBuilder(const EntryRow& row) const {
  const ElementValues element = WeaponStatValues::element(row.table());
  // The element pictures cover their box, as the kit's element icons do.
  const auto elementChip = [&](const ElementChipValue& value) {
    return chip(attr_views::elementIcon(value.code), value.text, element.argb, std::nullopt, ImageFit::cover);
  };
  // Element code 0 gets the no-element stat icon in white instead of an element picture. A second
  // chip, when present, always uses the element picture in the element's colour.
  QWidget* first = element.chips.front().code == 0
                       ? chip(static_cast<int>(StatIcon::noElement), element.chips.front().text, kAttrWhite)
                       : elementChip(element.chips.front());
  // A single chip takes the whole box. With two, each takes half; in a 240-wide box that is 120
  // each.
  if (element.chips.size() < 2) return fixedRow(element.boxWidth, {first});
  return fixedRow(element.boxWidth, {first, elementChip(element.chips[1])});
}

QWidget* AttrDefenceBonus::widgetBuilder(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  return fixedRow(WeaponStatValues::kStatBox,
                  {chip(static_cast<int>(StatIcon::defence), WeaponStatValues::defenceText(weapon),
                        WeaponStatValues::defenceColor(weapon))});
}
