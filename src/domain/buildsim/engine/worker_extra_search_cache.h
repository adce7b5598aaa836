// The checks of one extra-skill job and what is already known about them.
//
// A check id is key x 100 + level, the key a skill id or -k for the free slots of slot cell k.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/id_map.h"

struct CheckKey {
  std::int64_t key = 0;
  std::int64_t level = 0;
  friend bool operator==(const CheckKey&, const CheckKey&) = default;
};

// Floor division by 100 with a non-negative remainder: -97 is key -1, level 3.
constexpr CheckKey splitCheckId(std::int64_t id) {
  return {extra_skill::keyOf(id), extra_skill::levelOf(id)};
}

class WorkerExtraSearchCache {
 public:
  // Check key -> the highest level known to be reachable.
  IdMap<std::int64_t> good;
  // Check key -> the lowest level known to be unreachable.
  IdMap<std::int64_t> bad;
  std::vector<std::int64_t> checkIDs;

  nlohmann::ordered_json toJson() const;
  static WorkerExtraSearchCache fromJson(const nlohmann::ordered_json& json);
};
