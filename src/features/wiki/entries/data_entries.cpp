/*
 * Registers each wiki entry class with the cache's factory table under its class name. Each entry
 * is a small lambda that constructs a fresh instance of the class when called.
 */
#include "features/wiki/entries/data_entries.h"

#include <memory>

#include "domain/gamedata/cache_startup.h"
#include "features/wiki/entries/equipment/data_entry_amulet.h"
#include "features/wiki/entries/equipment/data_entry_armor.h"
#include "features/wiki/entries/equipment/data_entry_armor_series.h"
#include "features/wiki/entries/equipment/data_entry_custom_amulet.h"
#include "features/wiki/entries/equipment/data_entry_decor.h"
#include "features/wiki/entries/equipment/data_entry_horn_skills.h"
#include "features/wiki/entries/equipment/data_entry_otomo_armor.h"
#include "features/wiki/entries/equipment/data_entry_otomo_weapon.h"
#include "features/wiki/entries/equipment/data_entry_rod_insects.h"
#include "features/wiki/entries/equipment/data_entry_skill.h"
#include "features/wiki/entries/equipment/data_entry_weapon.h"
#include "features/wiki/entries/world/data_entry_items.h"
#include "features/wiki/entries/world/data_entry_map_marker.h"
#include "features/wiki/entries/world/data_entry_maps.h"
#include "features/wiki/entries/world/data_entry_medal.h"
#include "features/wiki/entries/world/data_entry_monsters.h"
#include "features/wiki/entries/world/data_entry_npc_missions.h"
#include "features/wiki/entries/world/data_entry_quests.h"
#include "features/wiki/entries/world/data_entry_title_word.h"

namespace {

// insert_or_assign replaces any factory already under `className`, so calling addDataEntries twice
// leaves one constructor per name. Each call of the lambda makes a new instance, returned as the
// base type.
template <class Entry>
void add(CacheClassFactories& classes, const char* className) {
  classes.entries.insert_or_assign(
      className, []() -> std::shared_ptr<DataEntryBase> { return std::make_shared<Entry>(); });
}

}  // namespace

// The string passed is the only link between a name and its type. A name that differs from the
// class would compile and register the type under that other name. Registration order does not
// matter, since each name has its own slot.
void addDataEntries(CacheClassFactories& classes) {
  add<DataEntrySkill>(classes, "DataEntrySkill");
  add<DataEntryArmor>(classes, "DataEntryArmor");
  add<DataEntryArmorSeries>(classes, "DataEntryArmorSeries");
  add<DataEntryWeapon>(classes, "DataEntryWeapon");
  add<DataEntryItems>(classes, "DataEntryItems");
  add<DataEntryRodInsects>(classes, "DataEntryRodInsects");
  add<DataEntryOtomoWeapon>(classes, "DataEntryOtomoWeapon");
  add<DataEntryOtomoArmor>(classes, "DataEntryOtomoArmor");
  add<DataEntryMedal>(classes, "DataEntryMedal");
  add<DataEntryTitleWord>(classes, "DataEntryTitleWord");
  add<DataEntryMonsters>(classes, "DataEntryMonsters");
  add<DataEntryDecor>(classes, "DataEntryDecor");
  add<DataEntryAmulet>(classes, "DataEntryAmulet");
  add<DataEntryCustomAmulet>(classes, "DataEntryCustomAmulet");
  add<DataEntryQuests>(classes, "DataEntryQuests");
  add<DataEntryNpcMissions>(classes, "DataEntryNpcMissions");
  add<DataEntryMaps>(classes, "DataEntryMaps");
  add<DataEntryMapMarker>(classes, "DataEntryMapMarker");
  add<DataEntryHornSkills>(classes, "DataEntryHornSkills");
}
