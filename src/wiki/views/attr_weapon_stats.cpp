/*
 * Builds the weapon attribute cells for attack, affinity, element and defence bonus, each as
 * parameter chips in a fixed-width row. Texts, colours and box widths all come from
 * WeaponStatValues. These methods only choose the icons and arrange the chips.
 */
#include "wiki/views/attr_weapon_stats.h"

#include <QtWidgets/QHBoxLayout>

#include "app/kit/shared_game.h"
#include "wiki/values/weapon_stat_values.h"
#include "wiki/views/attr_chips.h"

using attr_views::chip;
using attr_views::fixedRow;

QWidget* AttrWeaponAttack::widgetBuilder(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  // The chip takes its text's width: at the chips' 12-px bold type "1040(200)" needs more than
  // the nominal 60 px, and a clipped attack would misreport the weapon.
  QWidget* value = chip(static_cast<int>(StatIcon::attack), WeaponStatValues::attackText(weapon),
                        WeaponStatValues::attackColor(weapon));
  // The row is kAttackBox wide; the chip is given no length, so it fills that row.
  return fixedRow(WeaponStatValues::kAttackBox, {value});
}

// Forwards to WeaponStatValues, so the multiplier is defined in one place.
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
  // chips must hold at least one entry, since front() is read without a check. A code of 0 gets
  // the no-element stat icon in white; any other code gets the element's own icon in the element
  // colour.
  QWidget* first = element.chips.front().code == 0
                       ? chip(static_cast<int>(StatIcon::noElement), element.chips.front().text, kAttrWhite)
                       : chip(SharedGame::buildElementIcon(static_cast<int>(element.chips.front().code), true),
                              element.chips.front().text, element.argb);
  // A single chip fills the element box. With two or more, only the first two are shown, side by
  // side, each taking half of boxWidth.
  if (element.chips.size() < 2) return fixedRow(element.boxWidth, {first});
  const ElementChipValue& sub = element.chips[1];
  // The second chip always uses an element icon built from its code, whatever that code is.
  return fixedRow(element.boxWidth,
                  {first, chip(SharedGame::buildElementIcon(static_cast<int>(sub.code), true), sub.text, element.argb)});
}

QWidget* AttrDefenceBonus::widgetBuilder(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  return fixedRow(WeaponStatValues::kStatBox,
                  {chip(static_cast<int>(StatIcon::defence), WeaponStatValues::defenceText(weapon),
                        WeaponStatValues::defenceColor(weapon))});
}
