/*
 * Each phial chip pairs the phial stat icon with the text WeaponStatValues derives from the row.
 * The text is white and the chip has no fixed width.
 */
#include "features/wiki/views/attr_weapon_phials.h"

#include "domain/wiki/values/weapon_stat_values.h"
#include "features/wiki/views/attr_chips.h"

QWidget* AttrSlashAxePhial::widgetBuilder(const EntryRow& row) const {
  return attr_views::chip(static_cast<int>(StatIcon::phial), WeaponStatValues::slashAxePhialText(row.table()),
                          kAttrWhite);
}

QWidget* AttrChargeBladePhial::widgetBuilder(const EntryRow& row) const {
  return attr_views::chip(static_cast<int>(StatIcon::phial),
                          WeaponStatValues::chargeBladePhialText(row.table()), kAttrWhite);
}
