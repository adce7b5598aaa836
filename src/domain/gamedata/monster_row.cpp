/*
 * Reads monster rows and their reward rows. Most accessors return a stored cell, and the size
 * class comes from the id alone. monsterIdFromEnumID scans the whole "monsters" table. The reward
 * accessors share rewardBand, and listedRewardSource walks the owning monster's reward rows to
 * resolve source 10.
 */
#include "domain/gamedata/monster_row.h"

#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"

namespace {

// For band 0, an absent low-rank cell gives a one-element list holding an empty value instead of
// an error. Band 1 requires the high-rank cell to be an int, double or text list.
CellList rewardBand(const DataTDRow& row, int band, std::string_view lowRank, std::string_view highRank) {
  if (band == 0) {
    const TdValue* cell = row.getField(lowRank);
    return CellList::made({cell == nullptr ? TdValue{} : *cell});
  }
  if (band != 1) return CellList::made({});
  const TdValue* cell = row.getField(highRank);
  if (cell == nullptr ||
      !(std::holds_alternative<TdIntList>(*cell) || std::holds_alternative<TdDoubleList>(*cell) ||
        std::holds_alternative<TdTextList>(*cell))) {
    throw TypeError("column \"" + std::string(highRank) + "\" of reward " + rowread::idText(row) +
                    " is not a list");
  }
  return CellList::ofRow(*cell);
}

}  // namespace

AssetImageRef MonsterRow::icon(const DataTDRow& row) {
  return {"img_icon_mon/img_icon_mon_" + rowread::assetNamePart(row, "icon_name"), {}};
}

std::int64_t MonsterRow::monsterSize(const DataTDRow& row) {
  return monsterSizeOfId(rowIntId(row));
}

std::int64_t MonsterRow::monsterSizeOfId(std::int64_t id) {
  // Worked case: id 83886080+150000 gives s=1500, which is class 1, and id 83886080+530000 gives
  // s=5300, which is class 3. Ids below 83886080 give a negative s and so class 0.
  const double s = std::floor(static_cast<double>(id - 83886080) / 100.0);
  if (s < 1000) return 0;
  if (s < 5000) return 1;
  if (s < 5300) return 2;
  return 3;
}

StoredCell MonsterRow::baseHP(const DataTDRow& row) {
  return rowread::stored(row, "base_hp");
}

StoredCell MonsterRow::family(const DataTDRow& row) {
  return rowread::stored(rowread::firstRelated(row, "enemydata"), "_Species");
}

std::optional<std::int64_t> MonsterRow::monsterIdFromEnumID(std::int64_t enumId) {
  const TdValue wanted(enumId);
  // Scans every row on each call, and the first match in table order wins.
  for (const DataTDRow* monster : Cache::getTableRows("monsters")) {
    const TdValue* cell = monster->getField("full_name_udid");
    if (cell != nullptr && *cell == wanted) return rowIntId(*monster);
  }
  return std::nullopt;
}

CellList MonsterRow::rewardItemId(const DataTDRow& row, int band) {
  return rewardBand(row, band, "item_id_lr", "item_ids_hr");
}

CellList MonsterRow::rewardNum(const DataTDRow& row, int band) {
  return rewardBand(row, band, "_RewardNumStory", "_RewardNumEx");
}

CellList MonsterRow::rewardProb(const DataTDRow& row, int band) {
  return rewardBand(row, band, "_probabilityStory", "_probabilityEx");
}

StoredCell MonsterRow::rewardSource(const DataTDRow& row) {
  return rowread::stored(row, "source_id");
}

// A row whose own source is not 10 keeps it. Otherwise the first related monster's reward rows are
// walked up to this row, remembering the last source that is not 10. For example, sources [3, 10,
// 10] give the third row 3. A first row with source 10, or a row absent from its monster's list,
// gives none.
std::optional<std::int64_t> MonsterRow::listedRewardSource(const DataTDRow& row) {
  constexpr std::int64_t kFollowsPrevious = 10;
  const std::int64_t own = rowread::intOr0(row, "source_id");
  if (own != kFollowsPrevious) return own;
  const std::vector<DataTDRow*>* monsters = row.related("monsters");
  if (monsters == nullptr || monsters->empty() || monsters->front() == nullptr) return std::nullopt;
  const std::vector<DataTDRow*>* rewards = monsters->front()->related("monster_rewards");
  if (rewards == nullptr) return std::nullopt;
  std::optional<std::int64_t> previous;
  for (const DataTDRow* reward : *rewards) {
    // The row is found by object identity, so it must be the same object that the monster's
    // relation list holds.
    if (reward == &row) return previous;
    if (reward == nullptr) continue;
    const std::int64_t source = rowread::intOr0(*reward, "source_id");
    if (source != kFollowsPrevious) previous = source;
  }
  return std::nullopt;
}
