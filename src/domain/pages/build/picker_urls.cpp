/*
 * Builds the chooser addresses by appending a path and an optional query to the common chooser
 * prefix. Armour and talisman lists go through highlightOf, which turns a negative key into its
 * positive id plus "custom=1"; skill and weapon highlights are written as given.
 */
#include "domain/pages/build/picker_urls.h"

#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"

namespace picker_urls {

namespace {

constexpr const char* kChoose = "app://sub/choose/";

// The highlight of a gear key after `separator` ("?" or "&"): a key of the user's collection
// (negative) marks its id in the user's list.
std::string highlightOf(std::optional<std::int64_t> key, const char* separator) {
  if (!key) return {};
  if (*key >= 0) return std::string(separator) + "highlight=" + std::to_string(*key);
  // Example: key −17 after "?" gives "?highlight=17&custom=1"; key 17 gives "?highlight=17".
  return std::string(separator) + "highlight=" + std::to_string(-*key) + "&custom=1";
}

}  // namespace

std::string skill(std::optional<std::int64_t> highlight) {
  std::string url = std::string(kChoose) + "simulator/skillcommondata";
  if (highlight) url += "?highlight=" + std::to_string(*highlight);
  return url;
}

std::string lockWeapon(std::string_view typeName, std::optional<std::int64_t> highlight) {
  std::string url = std::string(kChoose) + "simulator-lock/weapons/" + std::string(typeName);
  if (highlight) url += "?highlight=" + std::to_string(*highlight);
  return url;
}

std::string lockArmor(int part, std::optional<std::int64_t> highlight) {
  // "&" is used because "?part=" has already opened the query.
  return std::string(kChoose) + "simulator-lock/armordata?part=" + std::to_string(part) +
         highlightOf(highlight, "&");
}

std::string lockTalisman(std::optional<std::int64_t> highlight) {
  return std::string(kChoose) + "simulator-lock/amuletdata" + highlightOf(highlight, "?");
}

std::string excludeArmor(std::optional<std::int64_t> highlight) {
  return std::string(kChoose) + "simulator-exclude/armordata" + highlightOf(highlight, "?");
}

std::string excludeTalisman(std::optional<std::int64_t> highlight) {
  return std::string(kChoose) + "simulator-exclude/amuletdata" + highlightOf(highlight, "?");
}

std::string excludeWeapon() {
  return std::string(kChoose) + "simulator-exclude/weapons/longsword";
}

std::string excludeWeapon(std::string_view typeName, std::int64_t highlight) {
  return std::string(kChoose) + "simulator-exclude/weapons/" + std::string(typeName) +
         "?highlight=" + std::to_string(highlight);
}

std::string decorLimits() {
  return std::string(kChoose) + "my/accessorydata";
}

std::string weaponTypeNameOf(std::int64_t weaponId) {
  int type = weaponTypeIndexOfId(weaponId);
  // The row is looked up only for ids whose carried type is in range; a found row's own type then
  // replaces the carried one.
  if (type >= 0 && type < kWeaponTypeCount) {
    if (const DataTDRow* row = Cache::getTableRowByIDSafely("weapons", weaponId)) {
      type = static_cast<int>(WeaponRow::weaponType(*row));
    }
  }
  // Covers both an id outside every range and a row type outside 0–13. Example: firstWeaponId(13)
  // with no row gives index 13, "bow"; an id of 0 gives −48 and falls back to "longsword".
  if (type < 0 || type >= kWeaponTypeCount) type = 0;
  return std::string(weaponTypeName(type));
}

}  // namespace picker_urls
