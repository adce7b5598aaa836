// A set of decorations for one skill. Only reading JSON creates one; the start-up cache that
// would hold them travels empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"

class DecorCombo {
 public:
  std::vector<GemPrepareData> decors;
  std::vector<std::int64_t> slotUsed = std::vector<std::int64_t>(5, 0);
  IdMap<std::int64_t> decorIdUsed;
  std::int64_t skillId = 0;

  nlohmann::ordered_json toJson() const;
  static DecorCombo fromJson(const nlohmann::ordered_json& json);
  // The text form of decorIdUsed: "{12: 1, 40: 2}".
  std::string toString() const;
};
