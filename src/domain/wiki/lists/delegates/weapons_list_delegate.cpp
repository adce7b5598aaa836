/*
 * The weapon list's title is the current weapon type's name; a choice in the weapon tree scrolls
 * to that weapon and returns the address of its detail page.
 */
#include "domain/wiki/lists/delegates/weapons_list_delegate.h"

#include "domain/gamedata/local.h"

std::string WeaponsListDelegate::title() const {
  return Local::getWeaponTypeName(subType());
}

std::optional<std::string> WeaponsListDelegate::weaponTreeChosen(std::int64_t id) {
  jumpTo(id);
  return "app://enddrawer/detail/weapons?id=" + std::to_string(id);
}
