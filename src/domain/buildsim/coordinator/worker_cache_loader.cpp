/*
 * Fills a worker cache. The build caches prepared at start-up are shared as they are, and the game
 * tables for skills, decorations, every weapon type, armour and amulets are read into id-keyed
 * rows with one name map for all of them. Each table is built in a local and stored only after all
 * have been read. makeWorkerCache returns a filled cache by value.
 */
#include "domain/buildsim/coordinator/worker_cache_loader.h"

#include <string>
#include <utility>

#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/search_table_reads.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/weapon_type.h"

namespace {

// Entries 0 to count-1 of the row's "skill_id" and "_SkillLevel" lists, empty entries included.
std::vector<SkillCondition> gearSkills(const DataTDRow& row, std::size_t count) {
  std::vector<SkillCondition> skills;
  skills.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    skills.emplace_back(search_reads::intAtOr0(row, "skill_id", i),
                        search_reads::intAtOr0(row, "_SkillLevel", i));
  }
  return skills;
}

}  // namespace

void WorkerCache::loadCache() {
  using BB = BuildBranchCaches;
  // The start-up caches themselves: the cache is encoded right after it is filled and never
  // changes them.
  cachedDecorCombos = BB::cachedDecorCombos;
  cachedArmorSlotCombos = BB::cachedArmorSlotCombos;
  cachedWeaponSlotCombos = BB::cachedWeaponSlotCombos;
  cachedSkillSV = BB::cachedSkillSV;
  cachedSkillType = BB::cachedSkillType;
  cachedDecorTemplates = BB::cacheDecorTemplates;
  cachedSkillLv1GemSize = BB::cachedSkillLv1GemSize;
  cachedNormalDecors = BB::cachedNormalDecors;
  cachedFlexibleDecors = BB::cachedFlexibleDecors;
  cachedUniqueDecors = BB::cachedUniqueDecors;
  cachedRelatedSkillAmulets = BB::cachedRelatedSkillAmulets;
  cachedMaxWeaponSkillLevelsFromAmulets = BB::cachedMaxWeaponSkillLevelsFromAmulets;
  // The two per-skill decoration maps start empty in every new cache.
  cachedL1DecorsMapBySkillId = makeShared<DecorMap>();
  cachedL2DecorsMapBySkillId = makeShared<DecorListMap>();

  // Names from every table share one map keyed by id. On a shared id, the table read later wins;
  // the order is skills, decorations, weapons, armour, then amulets.
  auto names = std::make_shared<IdMap<std::string>>();

  auto skills = std::make_shared<IdMap<WorkerSkillRow>>();
  const TableRows& skillRows = Cache::getTableRows("skillcommondata");
  skills->reserve(skillRows.size());
  for (const DataTDRow* row : skillRows) {
    WorkerSkillRow out;
    out.id = rowIntId(*row);
    names->insert_or_assign(out.id, Local::getSkillName(out.id));
    out.maxLevel = SkillRow::levelCapMin(*row);
    const auto sv = cachedSkillSV->find(out.id);
    // A skill missing from the start-up value cache gets 100.0.
    out.skillSv = sv == cachedSkillSV->end() ? 100.0 : sv->second;
    skills->insert_or_assign(out.id, out);
  }

  auto decors = std::make_shared<IdMap<WorkerDecorRow>>();
  const TableRows& decorRows = Cache::getTableRows("accessorydata");
  decors->reserve(decorRows.size());
  for (const DataTDRow* row : decorRows) {
    WorkerDecorRow out;
    out.id = rowIntId(*row);
    names->insert_or_assign(out.id, Local::getDecorName(out.id));
    out.rarity = DecorRow::rarity(*row);
    // A size cell that is not an integer raises TypeError and ends the load.
    out.size = search_reads::storedInt(DecorRow::size(*row), *row, "decoration size");
    // A decoration with one skill reads 0 for its second id and level.
    out.skillId1 = search_reads::intAtOr0(*row, "skill_id", 0);
    out.skillLevel1 = search_reads::intAtOr0(*row, "_SkillLevel", 0);
    out.skillId2 = search_reads::intAtOr0(*row, "skill_id", 1);
    out.skillLevel2 = search_reads::intAtOr0(*row, "_SkillLevel", 1);
    decors->insert_or_assign(out.id, out);
  }

  auto weapons = std::make_shared<IdMap<WorkerWeaponRow>>();
  // Every weapon type's table goes into the one weapon map, keyed by row id.
  for (int type = 0; type < kWeaponTypeCount; ++type) {
    for (const DataTDRow* row : Cache::getTableRows(weaponTypeName(type))) {
      WorkerWeaponRow out;
      out.id = rowIntId(*row);
      names->insert_or_assign(out.id, Local::getWeaponName(out.id, type));
      // Weapons keep 4 skill entries, armour 7 and amulets 3, with missing entries read as 0.
      out.skills = gearSkills(*row, 4);
      // E.g. a _Rare of 10 gives 8.
      out.rarity = 18 - cellInt(*row, "_Rare");
      out.initdef = cellInt(*row, "_Defense");
      out.weaponType = cellInt(*row, "weapon_type");
      const TdIntList& slots = cellIntList(*row, "_SlotLevel");
      out.slots.assign(slots.begin(), slots.end());
      weapons->insert_or_assign(out.id, std::move(out));
    }
  }

  auto armors = std::make_shared<IdMap<WorkerArmorRow>>();
  for (const DataTDRow* row : Cache::getTableRows("armordata")) {
    WorkerArmorRow out;
    out.id = rowIntId(*row);
    names->insert_or_assign(out.id, Local::getArmorName(out.id));
    out.skills = gearSkills(*row, 7);
    out.part = ArmorRow::armorType(*row);
    out.rarity = ArmorRow::rarity(*row);
    out.initdef = ArmorRow::defence(*row);
    for (std::size_t i = 0; i < out.resists.size(); ++i)
      out.resists[i] = ArmorRow::resist(*row, static_cast<int>(i));
    // Copied out of the stored cell; a cell that is not an integer list raises TypeError.
    out.slots = search_reads::storedIntList(ArmorRow::slots(*row), *row, "armour slots");
    armors->insert_or_assign(out.id, std::move(out));
  }

  auto amulets = std::make_shared<IdMap<WorkerAmuletRow>>();
  for (const DataTDRow* row : Cache::getTableRows("amuletdata")) {
    WorkerAmuletRow out;
    out.id = rowIntId(*row);
    names->insert_or_assign(out.id, Local::getAmuletName(out.id));
    out.skills = gearSkills(*row, 3);
    out.rarity = AmuletRow::rarity(*row);
    amulets->insert_or_assign(out.id, std::move(out));
  }

  // Reached only when every table read succeeded. An exception above leaves these tables as they
  // were, though the start-up caches are already assigned.
  skillTable = std::move(skills);
  decorTable = std::move(decors);
  weaponTable = std::move(weapons);
  armorTable = std::move(armors);
  amuletTable = std::move(amulets);
  cachedGearNames = std::move(names);
}

WorkerCache makeWorkerCache() {
  WorkerCache cache;
  cache.loadCache();
  return cache;
}
