// The process-wide caches every build search derives from the skill and decoration tables: skill
// values and categories, the smallest level-1 decoration of each skill, the skills with one
// decoration and those with several, and the packed slot layouts of armour and weapons.
//
// Interface side only. The worker-side `BuildBranch` (the search preparation) never sees these:
// workers get copies inside the JSON of their job.
//
// Each cache is one object for the life of the process: `loadCache` empties and refills it in
// place, so a worker cache that shares it (WorkerCache::loadCache) always carries the content of
// the last completed build. Built and read on the interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"
#include "domain/buildsim/engine/worker_cache.h"

class DataTDRow;
struct CacheStartup;

class BuildBranchCaches {
 public:
  template <class T>
  using Store = std::shared_ptr<T>;

  // Skill id → how cheaply decorations supply one level of it (100.0: no decoration does).
  static const Store<IdMap<double>> cachedSkillSV;
  // Skill id → "_skillCategory" (3: weapon skill).
  static const Store<IdMap<std::int64_t>> cachedSkillType;
  // Skill id → the smallest decoration that gives it at level 1; absent when none does.
  static const Store<IdMap<std::int64_t>> cachedSkillLv1GemSize;
  // Skill id → its only decoration.
  static const Store<DecorMap> cachedUniqueDecors;
  // Skill id → all its decorations, for skills that two or more decorations give.
  static const Store<DecorListMap> cachedNormalDecors;
  // The 20 slot layouts in their stored order (see slotLayoutKeys).
  static const Store<std::vector<std::int64_t>> cachedArmorSlotCombos;
  static const Store<std::vector<std::int64_t>> cachedWeaponSlotCombos;
  // One copy of the weapon layouts per weapon type index 0 to 13.
  static const Store<std::vector<std::vector<std::int64_t>>> cachedTemplateWeapons;
  // Nothing fills these five; they travel empty into every job.
  static const Store<DecorListMap> cachedFlexibleDecors;
  static const Store<DecorComboCache> cachedDecorCombos;
  static const Store<DecorTemplateCache> cacheDecorTemplates;
  static const Store<IdMap<std::vector<std::int64_t>>> cachedRelatedSkillAmulets;
  static const Store<IdMap<std::int64_t>> cachedMaxWeaponSkillLevelsFromAmulets;

  // Plugs `loadCache` into the game-data cache start-up, after the relations are linked.
  static void addToStartup(CacheStartup& startup);

  // Empties every cache and builds them from the current game tables. Runs at the end of every
  // game-data cache start-up, after the table relations are linked. Prints "normal gem skill: "
  // for each skill with several decorations and "无珠子技能: " for each skill no decoration gives.
  static void loadCache();
  // Skill values and categories; the last step of `loadCache`.
  static void loadDecorComboCache();
  // The search's record of a decoration row, with the decoration's localised name.
  static GemPrepareData toPrepareData(const DataTDRow& row);
  // The two-skill decoration a template decoration id -(skill x 10 + level) stands for; none
  // when nothing matches (a build code can carry any negative id: skip it).
  static std::optional<GemPrepareData> getTemplateSourceDecor(std::int64_t templateId);
};
