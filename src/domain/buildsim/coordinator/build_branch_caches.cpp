/*
 * Builds the lookup tables the build search reads, from the "skillcommondata" and "accessorydata"
 * game tables. Each cache is a process-wide object created during static initialisation.
 * loadCache, which addToStartup hooks into startup, empties every cache and then refills them in
 * order: decorations per skill, the smallest level-1 decoration per skill, slot layouts, and
 * finally loadDecorComboCache for skill values and categories. toPrepareData turns one decoration
 * row into the GemPrepareData kept in the decoration maps. getTemplateSourceDecor searches the
 * several-decoration map, so it only finds anything after loadCache has run.
 */
#include "domain/buildsim/coordinator/build_branch_caches.h"

#include <algorithm>
#include <string>

#include "base/buildsim/records/slot_layouts.h"
#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/logger.h"
#include "domain/buildsim/coordinator/search_table_reads.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_type.h"

namespace {

template <class T>
std::shared_ptr<T> newBranchCache() {
  // make_shared gives each store a non-null object from the start; loadCache only clears and
  // refills it.
  return std::make_shared<T>();
}

std::int64_t branchDecorSize(const DataTDRow& row) {
  return search_reads::storedInt(DecorRow::size(row), row, "decoration size");
}

// Skill position i of a decoration; 0 past the end of its lists (a decoration with one skill).
std::int64_t branchDecorSkill(const DataTDRow& row, std::size_t i) {
  return search_reads::intAtOr0(row, "skill_id", i);
}
std::int64_t branchDecorLevel(const DataTDRow& row, std::size_t i) {
  return search_reads::intAtOr0(row, "_SkillLevel", i);
}

}  // namespace

// Every store is created here during static initialisation, so all of them exist before loadCache
// first clears them.
const BuildBranchCaches::Store<IdMap<double>> BuildBranchCaches::cachedSkillSV =
    newBranchCache<IdMap<double>>();
const BuildBranchCaches::Store<IdMap<std::int64_t>> BuildBranchCaches::cachedSkillType =
    newBranchCache<IdMap<std::int64_t>>();
const BuildBranchCaches::Store<IdMap<std::int64_t>> BuildBranchCaches::cachedSkillLv1GemSize =
    newBranchCache<IdMap<std::int64_t>>();
const BuildBranchCaches::Store<DecorMap> BuildBranchCaches::cachedUniqueDecors = newBranchCache<DecorMap>();
const BuildBranchCaches::Store<DecorListMap> BuildBranchCaches::cachedNormalDecors =
    newBranchCache<DecorListMap>();
const BuildBranchCaches::Store<std::vector<std::int64_t>> BuildBranchCaches::cachedArmorSlotCombos =
    newBranchCache<std::vector<std::int64_t>>();
const BuildBranchCaches::Store<std::vector<std::int64_t>> BuildBranchCaches::cachedWeaponSlotCombos =
    newBranchCache<std::vector<std::int64_t>>();
const BuildBranchCaches::Store<std::vector<std::vector<std::int64_t>>>
    BuildBranchCaches::cachedTemplateWeapons = newBranchCache<std::vector<std::vector<std::int64_t>>>();
const BuildBranchCaches::Store<DecorListMap> BuildBranchCaches::cachedFlexibleDecors =
    newBranchCache<DecorListMap>();
const BuildBranchCaches::Store<DecorComboCache> BuildBranchCaches::cachedDecorCombos =
    newBranchCache<DecorComboCache>();
const BuildBranchCaches::Store<DecorTemplateCache> BuildBranchCaches::cacheDecorTemplates =
    newBranchCache<DecorTemplateCache>();
const BuildBranchCaches::Store<IdMap<std::vector<std::int64_t>>>
    BuildBranchCaches::cachedRelatedSkillAmulets = newBranchCache<IdMap<std::vector<std::int64_t>>>();
const BuildBranchCaches::Store<IdMap<std::int64_t>> BuildBranchCaches::cachedMaxWeaponSkillLevelsFromAmulets =
    newBranchCache<IdMap<std::int64_t>>();

// Both skill positions are copied; for a one-skill decoration the second id and level read as 0.
GemPrepareData BuildBranchCaches::toPrepareData(const DataTDRow& row) {
  GemPrepareData gem;
  gem.gemId = rowIntId(row);
  gem.gemSize = branchDecorSize(row);
  gem.skillId1 = branchDecorSkill(row, 0);
  gem.skillLevel1 = branchDecorLevel(row, 0);
  gem.skillId2 = branchDecorSkill(row, 1);
  gem.skillLevel2 = branchDecorLevel(row, 1);
  gem.decorType = DecorRow::decorType(row);
  gem.name = Local::getDecorName(gem.gemId);
  return gem;
}

void BuildBranchCaches::addToStartup(CacheStartup& startup) {
  // Only registers the loader; the caches are filled when startup calls this hook.
  startup.loadSearchCaches = &BuildBranchCaches::loadCache;
}

void BuildBranchCaches::loadCache() {
  // Clearing first makes a reload start empty; otherwise insert_or_assign would keep entries for
  // ids no longer in the tables.
  cachedSkillSV->clear();
  cachedSkillType->clear();
  cachedSkillLv1GemSize->clear();
  cachedUniqueDecors->clear();
  cachedNormalDecors->clear();
  cachedArmorSlotCombos->clear();
  cachedWeaponSlotCombos->clear();
  cachedTemplateWeapons->clear();
  cachedFlexibleDecors->clear();
  cachedDecorCombos->clear();
  cacheDecorTemplates->clear();
  cachedRelatedSkillAmulets->clear();
  cachedMaxWeaponSkillLevelsFromAmulets->clear();

  // Skills with one decoration and skills with several, through the decorations' link to their
  // skills, in relation order. The skills with several are logged in one line.
  std::vector<std::int64_t> severalDecors;
  for (const DataTDRow* skill : Cache::getTableRows("skillcommondata")) {
    const std::int64_t skillId = rowIntId(*skill);
    const std::vector<DataTDRow*>* related = skill->related("accessorydata");
    // A skill that no decoration links to lands in neither decoration map.
    if (related == nullptr || related->empty()) continue;
    std::vector<GemPrepareData> decors;
    decors.reserve(related->size());
    for (const DataTDRow* decor : *related) decors.push_back(toPrepareData(*decor));
    // Exactly one decoration goes to the unique map; two or more go to the normal map, all kept in
    // relation order.
    if (decors.size() == 1) {
      cachedUniqueDecors->insert_or_assign(skillId, std::move(decors.front()));
    } else {
      cachedNormalDecors->insert_or_assign(skillId, std::move(decors));
      severalDecors.push_back(skillId);
    }
  }
  if (!severalDecors.empty()) consolePrint("normal gem skill: " + text_form::joined(severalDecors, ", "));

  // The smallest decoration that gives each skill at level 1.
  for (const DataTDRow* decor : Cache::getTableRows("accessorydata")) {
    // Both skill positions of a decoration count, but only those with a positive skill id at level
    // exactly 1.
    for (std::size_t i = 0; i < 2; ++i) {
      const std::int64_t skillId = branchDecorSkill(*decor, i);
      if (skillId <= 0 || branchDecorLevel(*decor, i) != 1) continue;
      const std::int64_t size = branchDecorSize(*decor);
      const auto it = cachedSkillLv1GemSize->find(skillId);
      // 99 as the starting value lets the first decoration found set the size; e.g. sizes 3 and
      // then 1 for the same skill leave 1.
      const std::int64_t current = it == cachedSkillLv1GemSize->end() ? 99 : it->second;
      cachedSkillLv1GemSize->insert_or_assign(skillId, std::min(current, size));
    }
  }

  *cachedArmorSlotCombos = slotLayoutKeys();
  *cachedWeaponSlotCombos = slotLayoutKeys();
  // One copy of the weapon slot layouts per weapon type, kWeaponTypeCount copies in all.
  cachedTemplateWeapons->assign(kWeaponTypeCount, *cachedWeaponSlotCombos);

  // Runs last; it refills cachedSkillSV and cachedSkillType, which were cleared above.
  loadDecorComboCache();
}

void BuildBranchCaches::loadDecorComboCache() {
  for (const DataTDRow* skill : Cache::getTableRows("skillcommondata")) {
    const std::int64_t skillId = rowIntId(*skill);
    // 100.0 marks a skill that no decoration has lowered yet; the log below relies on that.
    cachedSkillSV->insert_or_assign(skillId, 100.0);
    cachedSkillType->insert_or_assign(skillId, cellInt(*skill, "_skillCategory"));
  }
  for (const DataTDRow* decor : Cache::getTableRows("accessorydata")) {
    const std::int64_t levels = branchDecorLevel(*decor, 0) + branchDecorLevel(*decor, 1);
    // A decoration without levels supplies nothing (and must not divide by zero).
    if (levels == 0) continue;
    // A decoration's value is 1 over its total levels, and each skill keeps the smallest value
    // among its decorations; e.g. levels 1 + 1 give 0.5, and a single skill at level 3 gives 1/3.
    const double value = 1.0 / static_cast<double>(levels);
    for (std::size_t i = 0; i < 2; ++i) {
      const std::int64_t skillId = branchDecorSkill(*decor, i);
      if (skillId == 0) continue;
      // A skill the skill table lacks gets no value.
      auto it = cachedSkillSV->find(skillId);
      if (it != cachedSkillSV->end() && value < it->second) it.value() = value;
    }
  }
  // One line for every skill no decoration gives.
  std::vector<std::string> withoutDecors;
  for (const auto& [skillId, value] : *cachedSkillSV) {
    // The exact comparison holds because untouched entries keep the assigned 100.0, while a
    // decoration with positive levels gives at most 1.
    if (value == 100.0) withoutDecors.push_back(Local::getSkillName(skillId));
  }
  if (!withoutDecors.empty()) consolePrint("无珠子技能: " + text_form::joined(withoutDecors, ", "));
}

std::optional<GemPrepareData> BuildBranchCaches::getTemplateSourceDecor(std::int64_t templateId) {
  // Only skills with several decorations are searched; skills with a single decoration live in
  // cachedUniqueDecors and are not looked at here.
  return findTemplateSourceDecor(*cachedNormalDecors, templateId);
}
