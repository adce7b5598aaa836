// The user's side of a search job: conditions, usable decorations and talismans.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/armor_data.h"
#include "base/buildsim/records/condition_data.h"
#include "base/buildsim/records/id_map.h"
#include "base/buildsim/records/talisman_data.h"

class WorkerUserSettings {
 public:
  ConditionData conditions;
  // [1, 1, 1, 1] from every search page; handed on to the preparation.
  std::vector<std::int64_t> dataset;
  // Decoration id -> usable count.
  IdMap<std::int64_t> userDecors;
  std::vector<TalismanData> userTalismans;
  // Every search page sends an empty list.
  std::vector<ArmorData> userArmors;
  // Which search variant the worker runs (3, 4 or 5).
  std::int64_t algorithmVersion = 5;

  WorkerUserSettings() = default;
  WorkerUserSettings(ConditionData conditions, std::vector<std::int64_t> dataset,
                     IdMap<std::int64_t> userDecors, std::vector<TalismanData> userTalismans,
                     std::vector<ArmorData> userArmors, std::int64_t algorithmVersion = 5)
      : conditions(std::move(conditions)),
        dataset(std::move(dataset)),
        userDecors(std::move(userDecors)),
        userTalismans(std::move(userTalismans)),
        userArmors(std::move(userArmors)),
        algorithmVersion(algorithmVersion) {}

  nlohmann::ordered_json toJson() const;
  static WorkerUserSettings fromJson(const nlohmann::ordered_json& json);
};
