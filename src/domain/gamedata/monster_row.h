// Typed accessors of monsters ("monsters" rows, each related to its "enemydata" row) and of their
// rewards ("monster_rewards" rows).
#pragma once

#include <cstdint>
#include <optional>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/row_values.h"

class MonsterRow {
 public:
  // "img_icon_mon/img_icon_mon_" + "icon_name", untinted.
  static AssetImageRef icon(const DataTDRow& row);
  // The size class 0 to 3 from the id: s = floor((id − 83886080) / 100) in floating point; below
  // 1000 → 0, below 5000 → 1, below 5300 → 2, otherwise 3.
  static std::int64_t monsterSize(const DataTDRow& row);
  static std::int64_t monsterSizeOfId(std::int64_t id);
  // "base_hp".
  static StoredCell baseHP(const DataTDRow& row);
  // "_Species" of the first related "enemydata" row; RangeError without one.
  static StoredCell family(const DataTDRow& row);
  // The id of the first "monsters" row, in table order, whose "full_name_udid" equals the value;
  // none when no row carries it.
  static std::optional<std::int64_t> monsterIdFromEnumID(std::int64_t enumId);
  // Reward values of a band: band 0 a new one-element list of the low-rank cell (whatever it
  // holds), band 1 the row's own high-rank list (TypeError when the cell is not a list), any other
  // band an empty list. Callers take element 0.
  static CellList rewardItemId(const DataTDRow& row, int band);
  static CellList rewardNum(const DataTDRow& row, int band);
  static CellList rewardProb(const DataTDRow& row, int band);
  // "source_id": the kind of source of the reward.
  static StoredCell rewardSource(const DataTDRow& row);
  // The source a reward row is listed under. Source 10 has no name of its own: such a row
  // belongs to the source of the nearest row before it, in the monster's reward rows, that has
  // another source; none when no row before it has one (or the row hangs on no monster).
  static std::optional<std::int64_t> listedRewardSource(const DataTDRow& row);
};
