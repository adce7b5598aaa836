// One build: seven gear positions (0-4 armour parts, 5 talisman, 6 weapon) and the decorations
// placed. Positions hold the candidate records themselves, shared with the preparation and with
// every other build.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/decor_combo.h"
#include "base/buildsim/records/gear_data.h"
#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"

class GearBuild {
 public:
  static constexpr std::size_t kPositions = 7;

  std::int64_t id = 0;
  std::array<GearPtr, kPositions> gears{};
  // Decoration id -> number placed; a negative id is a template decoration.
  IdMap<std::int64_t> gems;
  std::vector<std::string> logs;
  std::vector<std::vector<DecorCombo>> decorBuilds;
  bool findWeaponSet = false;
  std::array<std::int64_t, kPositions> weaponSet{};
  std::vector<GemPrepareData> putInGems;

  // A new build with the same gear records and a copy of `gems`; everything else new.
  GearBuild copy() const;
  // Cell 0 slot positions without a slot, 1-4 armour-type sizes 1-4, 5-8 weapon-type sizes 1-4.
  std::array<std::int64_t, 9> getSlotLevelSum() const;
  // [weapon-type slot count, armour-type slot count].
  std::array<double, 2> getSlotsSV() const;
  bool hasEmptyGear() const;

  // The entries of `gems` of one kind, in order: with `weapon`, templates and decorations of
  // kind 0; without, decorations of kind 1. `decorTypeOf` gives a decoration's kind.
  IdMap<std::int64_t> getGems(bool weapon,
                              const std::function<std::int64_t(std::int64_t)>& decorTypeOf) const;
  // The same over the game's decoration table; defined by the summaries (summaries/search_records_data.cpp).
  IdMap<std::int64_t> getGems(bool weapon) const;

  nlohmann::ordered_json toJson() const;
  // The members toJson writes after "id" and "gears", in its order, into the object `out`.
  void writeTail(nlohmann::ordered_json& out) const;
  static GearBuild fromJson(const nlohmann::ordered_json& json);
  // For logs.
  std::string toString() const;
};
