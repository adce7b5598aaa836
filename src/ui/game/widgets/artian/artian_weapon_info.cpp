/*
 * Looks the weapon up in the "weapons" table for its type and rarity, falling back to a type
 * derived from the id, then reads up to three part kinds from that type's row; a failed lookup
 * leaves the defaults.
 */
#include "ui/game/widgets/artian/artian_weapon_info.h"

#include <variant>

#include "base/sdk/formats/td_value.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_row.h"

ArtianWeaponInfo ArtianWeaponInfo::of(std::int64_t weaponId) {
  ArtianWeaponInfo info;
  if (const DataTDRow* row = Cache::getTableRowByIDSafely("weapons", weaponId)) {
    info.found = true;
    info.weaponType = static_cast<int>(WeaponRow::weaponType(*row));
    info.rarity = static_cast<int>(WeaponRow::rarity(*row));
  } else {
    // The type comes from the id's bits above the lowest 20, less 48; rarity stays 0 and found
    // stays false.
    info.weaponType = static_cast<int>((weaponId >> 20) - 48);
  }
  if (const DataTDRow* type = Cache::getTableRowByIDSafely("artianweapontypedata", info.weaponType)) {
    const TdValue* cell = type->getField("_PartsType");
    if (const auto* kinds = cell ? std::get_if<TdIntList>(cell) : nullptr) {
      // Copies at most three kinds; a shorter list leaves the remaining kinds at 0.
      for (std::size_t i = 0; i < info.partKinds.size() && i < kinds->size(); ++i)
        info.partKinds[i] = (*kinds)[i];
    }
  }
  return info;
}
