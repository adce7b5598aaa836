/*
 * Builds the fourteen weapon-type filter lists. It makes one list of shared filters plus one
 * element filter and one sharpness filter, then fills each slot from those shared objects. After
 * that it appends the filters that belong to the slot's weapon type. Every list gets the same
 * filter objects apart from the type-specific ones, so a setting on any shared filter shows up in
 * every list that holds it.
 */
#include "domain/filters/weapon_filter_sets.h"

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/filters/weapon_stat_filters.h"
#include "domain/filters/weapon_type_filters.h"

WeaponFilterSets buildWeaponFilterSets() {
  const FilterList shared = {std::make_shared<StarFilter>("weapons"),
                             SlotsFilter::weapon(),
                             RarityFilter::weapon(),
                             std::make_shared<WeaponAttackFilter>(),
                             std::make_shared<WeaponDefenceFilter>(),
                             std::make_shared<WeaponAffinityFilter>(),
                             std::make_shared<WeaponArtianFilter>(),
                             std::make_shared<WeaponMaxUpgradedFilter>()};
  const auto element = std::make_shared<ElementFilter>();
  const auto sharpness = std::make_shared<WeaponSharpnessFilter>();
  WeaponFilterSets sets;
  for (std::size_t type = 0; type < sets.size(); ++type) {
    FilterList& list = sets[type];
    // Each slot begins as the same shared list.
    list = shared;
    // Types 11 and 12 get no element filter, and types 11 to 13 get no sharpness filter, so type
    // 13 has an element filter but no sharpness filter.
    const bool bowgun = type == 11 || type == 12;
    if (!bowgun) list.push_back(element);
    if (type <= 10) list.push_back(sharpness);
    // Type-specific filters are created anew for their one type. Only types 7, 8, 9, 10 and 13 get
    // one.
    switch (type) {
      case 7:
        list.push_back(std::make_shared<WeaponGunlanceTypeFilter>());
        list.push_back(std::make_shared<WeaponGunlanceLevelFilter>());
        break;
      case 8:
        list.push_back(std::make_shared<WeaponSlashAxePhialFilter>());
        break;
      case 9:
        list.push_back(std::make_shared<WeaponChargeBladePhialFilter>());
        break;
      case 10:
        list.push_back(std::make_shared<WeaponInsectGlaiveLevelFilter>());
        break;
      case 13:
        list.push_back(std::make_shared<WeaponBowAmmoTypeFilter>());
        break;
      default:
        break;
    }
  }
  return sets;
}
