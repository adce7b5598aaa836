// The prepared state of one search job: which decorations may be used and how many, the wanted
// skills, the gear fixed from the start, and the ordered, rated candidate gear. Made on the
// worker that runs the job; the gear search and the decoration solver read it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/condition_data.h"
#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gear_data.h"
#include "base/buildsim/records/gem_number_selection.h"
#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"
#include "base/buildsim/records/skill_condition.h"
#include "domain/buildsim/engine/worker_cache.h"

// The element type of `gemConfigs`, which always stays empty.
class GemConfigData {};

class BuildPreparation {
 public:
  GearBuild build;
  std::int64_t tag = 0;
  std::int64_t algorithmVersion = 1;
  std::vector<GemConfigData> gemConfigs;
  ConditionData conditions;
  std::vector<std::int64_t> dataset;
  // The maps taken from the job are the job's own, shared.
  Shared<IdMap<std::string>> cachedGearNames = makeShared<IdMap<std::string>>();
  Shared<DecorMap> cachedUniqueDecors = makeShared<DecorMap>();
  Shared<DecorListMap> cachedFlexibleDecors = makeShared<DecorListMap>();
  Shared<DecorListMap> cachedNormalDecors = makeShared<DecorListMap>();
  std::int64_t setNeedNum = 0;
  std::int64_t maxResultNum = 200;
  // Candidates, ordered by prepareGearCache.
  std::vector<std::shared_ptr<GearData>> gears;
  // The candidates that give only skill 111 (BuildBranch::analyze with bonusGear), which the
  // preparation without them does not have.
  std::vector<const GearData*> bonusGear;
  // Made with every candidate but without that gear (BuildBranch::analyze with everyCandidate
  // alone): the gear set aside, for BuildBranch::withBonusGear.
  std::vector<std::shared_ptr<GearData>> bonusGearApart;
  // First candidate without weapon-skill value.
  std::int64_t firstArmorIndex = -1;
  Shared<DecorMap> skillL1DecorMap = makeShared<DecorMap>();
  Shared<DecorListMap> skillL2DecorMap = makeShared<DecorListMap>();
  Shared<DecorComboCache> decorComboMap = makeShared<DecorComboCache>();
  Shared<DecorTemplateCache> decorTemplateSecondSkills = makeShared<DecorTemplateCache>();
  Shared<IdMap<std::int64_t>> cachedSkillLv1GemSize = makeShared<IdMap<std::int64_t>>();
  // Wanted skills: the highest wanted level per skill, in the order first wanted.
  IdMap<SkillCondition> skillConditions;
  IdMap<std::int64_t> skillConditionsPure;
  IdMap<std::int64_t> skillConditionsL2;
  // Level of wanted skill 111 minus 3, when above 3.
  std::int64_t skillIncreaseLevel = 0;
  // Allowed count per decoration; a decoration without an entry takes defaultGemNum.
  IdMap<GemNumberSelection> gems;
  std::int64_t defaultGemNum = 999;
  std::vector<GemPrepareData> filteredL2OnlyGems;
  IdMap<std::int64_t> gemL2TemplatesNumber;
  IdMap<std::int64_t> gemH2UsedSkillLevels;
  // What the wanted free slots of sizes 1-3 add to the value a build must reach:
  // [weapon-type, armour-type].
  std::array<double, 2> emptySlotsWorthSp{0.0, 0.0};
  Shared<IdMap<double>> skillSV = makeShared<IdMap<double>>();
  Shared<IdMap<std::int64_t>> skillType = makeShared<IdMap<std::int64_t>>();
  bool searchComplete = false;

  // The skill value of a skill. A skill without one (a row naming a skill the skill table lacks)
  // prints "not found: <id>" and counts as a skill no decoration carries (100.0).
  double getSkillSV(std::int64_t skillId) const;

  // Orders the candidates and writes firstArmorIndex, the partner values and every candidate's
  // slot rating.
  void prepareGearCache();

  nlohmann::ordered_json toJson() const;
};
