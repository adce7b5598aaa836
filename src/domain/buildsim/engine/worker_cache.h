// Everything a search worker needs of the game tables and of the start-up decoration caches,
// gathered into one record that travels as JSON inside every job. Workers share no memory with
// the interface thread; each decodes its own cache from the job text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/decor_combo.h"
#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"
#include "domain/buildsim/engine/worker_rows.h"

using DecorComboCache = IdMap<IdMap<std::vector<DecorCombo>>>;
using DecorTemplateCache = IdMap<IdMap<IdMap<std::int64_t>>>;
using DecorMap = IdMap<GemPrepareData>;
using DecorListMap = IdMap<std::vector<GemPrepareData>>;

class WorkerCache {
 public:
  // Every field is shared, never copied: the interface side hands in its start-up caches as
  // they are, and on a worker the search preparation takes the decoded maps over as they are.
  // Seven fields travel empty in every job; they stay because the preparation reads them.
  Shared<DecorComboCache> cachedDecorCombos = makeShared<DecorComboCache>();
  Shared<DecorMap> cachedL1DecorsMapBySkillId = makeShared<DecorMap>();
  Shared<DecorListMap> cachedL2DecorsMapBySkillId = makeShared<DecorListMap>();
  Shared<DecorTemplateCache> cachedDecorTemplates = makeShared<DecorTemplateCache>();
  Shared<IdMap<std::int64_t>> cachedSkillLv1GemSize = makeShared<IdMap<std::int64_t>>();
  Shared<std::vector<std::int64_t>> cachedArmorSlotCombos = makeShared<std::vector<std::int64_t>>();
  Shared<std::vector<std::int64_t>> cachedWeaponSlotCombos = makeShared<std::vector<std::int64_t>>();
  Shared<IdMap<double>> cachedSkillSV = makeShared<IdMap<double>>();
  Shared<IdMap<std::int64_t>> cachedSkillType = makeShared<IdMap<std::int64_t>>();
  Shared<DecorMap> cachedUniqueDecors = makeShared<DecorMap>();
  Shared<DecorListMap> cachedFlexibleDecors = makeShared<DecorListMap>();
  Shared<DecorListMap> cachedNormalDecors = makeShared<DecorListMap>();
  Shared<IdMap<WorkerSkillRow>> skillTable = makeShared<IdMap<WorkerSkillRow>>();
  Shared<IdMap<WorkerDecorRow>> decorTable = makeShared<IdMap<WorkerDecorRow>>();
  Shared<IdMap<WorkerArmorRow>> armorTable = makeShared<IdMap<WorkerArmorRow>>();
  Shared<IdMap<WorkerAmuletRow>> amuletTable = makeShared<IdMap<WorkerAmuletRow>>();
  Shared<IdMap<WorkerWeaponRow>> weaponTable = makeShared<IdMap<WorkerWeaponRow>>();
  // Skills, decorations, weapons, armour and talismans in one map; their ids never coincide.
  Shared<IdMap<std::string>> cachedGearNames = makeShared<IdMap<std::string>>();
  Shared<IdMap<std::vector<std::int64_t>>> cachedRelatedSkillAmulets =
      makeShared<IdMap<std::vector<std::int64_t>>>();
  Shared<IdMap<std::int64_t>> cachedMaxWeaponSkillLevelsFromAmulets = makeShared<IdMap<std::int64_t>>();

  // Fills the cache from the start-up caches and the game tables, on the interface thread;
  // defined by the coordinator (coordinator/worker_cache_loader.cpp).
  void loadCache();

  nlohmann::ordered_json toJson() const;
  // toJson's members one at a time, in order, so the tree can be written in several steps.
  static std::size_t jsonSectionCount();
  void addJsonSection(std::size_t index, nlohmann::ordered_json& out) const;
  static WorkerCache fromJson(const nlohmann::ordered_json& json);
};
