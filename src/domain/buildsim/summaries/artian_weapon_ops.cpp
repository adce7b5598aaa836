/*
 * Builds the stats of a combined artian weapon from a base weapon row and a list of part digits,
 * and answers the related table lookups. A process-wide ArtianWeaponOps set by install can replace
 * isArtianWeapon and combineArtianDatarow; when a hook is empty, the built-in code here runs. The
 * built-in combine copies the weapon row and picks a production row from the element shared by the
 * parts at digits 0, 2 and 4. It applies that row, then the bonuses named by digits 1, 3 and 5 and
 * the rolls at digits 6 to 10. Bonus amounts come from the artianbonusdata table, indexed by
 * weapon type.
 */
#include "domain/buildsim/summaries/artian_weapon_ops.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/custom_td_row.h"
#include "base/sdk/formats/td_value.h"
#include "domain/gamedata/cache.h"

namespace {

// A function-local static created on first use. install replaces it whole, so any hook left empty
// in the new value falls back to the built-in code.
ArtianWeaponOps& installedArtianOps() {
  static ArtianWeaponOps ops;
  return ops;
}

Logger& artianLog() {
  return Logger::get("ArtianWeapon");
}

// "_Condition" of the production rows: all elements different, two alike, three alike.
constexpr std::int64_t kAllDifferent = -1202853632;
constexpr std::int64_t kTwoAlike = 2009846528;
constexpr std::int64_t kThreeAlike = 672480128;
// An ammo level that is no level.
constexpr std::int64_t kNoShellLevel = -1067201536;
// The weapon row's ammo lists from this position correspond to the production row's lists.
constexpr std::size_t kAmmoOffset = 7;
constexpr std::size_t kAmmoKinds = 10;

constexpr std::array<std::string_view, 7> kBonusColumns = {
    "_Attack", "_Critical", "_AttributeValue", "_Attack", "_Critical", "_SharpnessValue", "_AttributeValue"};
constexpr std::int64_t kAmmoBonus = 5;
constexpr std::array<const char*, 8> kWeaponTypeColumns = {"_Wp08BinType",
                                                           "_Wp08BinValue",
                                                           "_Wp09BinType",
                                                           "_Wp05UniqueType",
                                                           "_Wp05MusicSkillHighFreqType",
                                                           "_Wp05HibikiSkillType",
                                                           "_Wp07ShellType",
                                                           "_Wp07ShellLv"};

// 0 for a null cell or for a cell that does not hold an integer.
std::int64_t intOf(const TdValue* cell) {
  const auto* value = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return value ? *value : 0;
}

const TdIntList* intListOf(const TdValue* cell) {
  return cell ? std::get_if<TdIntList>(cell) : nullptr;
}

// A pointer into the row's own list, so callers change the row in place; null if the column is
// absent or is not an integer list.
TdIntList* intListIn(CustomTDRow& row, std::string_view column) {
  const auto it = row.dict.find(column);
  return it == row.dict.end() ? nullptr : std::get_if<TdIntList>(&it->second);
}

// A missing or non-integer cell counts as 0 and is replaced by an integer cell holding the sum.
void addTo(CustomTDRow& row, std::string_view column, std::int64_t amount) {
  const auto it = row.dict.find(column);
  const std::int64_t now = it == row.dict.end() ? 0 : intOf(&it->second);
  row.dict[std::string(column)] = now + amount;
}

// One bonus on the combined row: sharpness into "_SharpnessAdded", ammo into every capacity above
// 0, anything else into its column and the column's "Moded" total. Nothing for an amount of 0.
void applyBonus(CustomTDRow& row, std::int64_t bonusId, int weaponType) {
  const auto [column, amount] = getBonusValue(bonusId, weaponType);
  if (amount == 0) return;
  if (column == "_SharpnessValue") {
    addTo(row, "_SharpnessAdded", amount);
  } else if (column == "_ShellNum") {
    if (TdIntList* capacities = intListIn(row, "_ShellNum")) {
      // Only ammo kinds the weapon already carries (capacity above 0) grow; a capacity of 0 stays
      // 0.
      for (std::int64_t& capacity : *capacities) {
        if (capacity > 0) capacity += amount;
      }
    }
  } else {
    addTo(row, column, amount);
    // For example, a bonus on "_Attack" also adds the same amount to "_AttackModed".
    addTo(row, column + "Moded", amount);
  }
}

// The element shared by most parts (the first met wins ties) and how many parts share it.
std::pair<std::int64_t, std::int64_t> sharedElement(const std::vector<std::int64_t>& digits) {
  // Counts digits 0, 2 and 4, and a missing digit counts as element 0. Elements [2, 2, 3] give (2,
  // 2). Elements [1, 2, 3] give (1, 1), because only a strictly larger count replaces the choice.
  std::vector<std::pair<std::int64_t, std::int64_t>> counts;
  for (std::size_t i : {0u, 2u, 4u}) {
    const std::int64_t element = i < digits.size() ? digits[i] : 0;
    auto it =
        std::find_if(counts.begin(), counts.end(), [element](const auto& c) { return c.first == element; });
    if (it == counts.end()) {
      counts.emplace_back(element, 1);
    } else {
      ++it->second;
    }
  }
  std::pair<std::int64_t, std::int64_t> chosen{0, 0};
  for (const auto& c : counts) {
    if (c.second > chosen.second) chosen = c;
  }
  return chosen;
}

// Steps 3–8: the production result of the parts' elements.
void applyProduction(CustomTDRow& row, const DataTDRow& production, int weaponType) {
  // A production bonus id of 0 means no bonus. Otherwise the first artianbonusdata row whose
  // _BonusId matches is found, and that row's own id is what applyBonus and getBonusValue then
  // use.
  if (const std::int64_t key = intOf(production.getField("_BonusId")); key != 0) {
    const DataTDRow* bonus = nullptr;
    for (const DataTDRow* candidate : Cache::getTableRows("artianbonusdata")) {
      if (intOf(candidate->getField("_BonusId")) == key) {
        bonus = candidate;
        break;
      }
    }
    if (bonus) {
      applyBonus(row, intOf(&bonus->id()), weaponType);
    } else {
      artianLog().warning("no artian bonus row has the production bonus " + std::to_string(key));
    }
  }
  // The element type is overwritten by the production's, while the element value is added to the
  // weapon's.
  row.dict["_Attribute"] = intOf(production.getField("_Attribute"));
  row.dict["_AttributeValue"] =
      intOf(row.getField("_AttributeValue")) + intOf(production.getField("_AttributeValue"));
  const TdIntList* levels = intListOf(production.getField("_ShellLv"));
  if (TdIntList* own = intListIn(row, "_ShellLv"); own && levels) {
    // Production lists index from 0 and the weapon's from kAmmoOffset, so production entry 2 lands
    // on weapon entry 9. At most kAmmoKinds entries are touched, never past the end of either
    // list.
    for (std::size_t i = 0; i < kAmmoKinds && i < levels->size() && i + kAmmoOffset < own->size(); ++i) {
      std::int64_t& level = (*own)[i + kAmmoOffset];
      // A level is taken only where the weapon has none and the production has one; levels the
      // weapon already has are kept.
      if (level == kNoShellLevel && (*levels)[i] != kNoShellLevel) level = (*levels)[i];
    }
  }
  const TdIntList* capacities = intListOf(production.getField("_BowgunShellNum"));
  if (TdIntList* own = intListIn(row, "_ShellNum"); own && capacities) {
    for (std::size_t i = 0; i < kAmmoKinds && i < capacities->size() && i + kAmmoOffset < own->size(); ++i) {
      (*own)[i + kAmmoOffset] += (*capacities)[i];
    }
  }
  // Each of these columns present on the production row is copied whole, replacing the weapon's
  // cell.
  for (const char* column : kWeaponTypeColumns) {
    if (const TdValue* value = production.getField(column)) row.dict[column] = *value;
  }
}

}  // namespace

// Later calls to isArtianWeapon and combineArtianDatarow use the hooks stored here.
void ArtianWeaponOps::install(ArtianWeaponOps ops) {
  installedArtianOps() = std::move(ops);
}

bool isArtianWeapon(std::int64_t weaponId) {
  const auto& ops = installedArtianOps();
  return ops.isArtianWeapon ? ops.isArtianWeapon(weaponId) : isArtianBaseId(weaponId);
}

// Returns the column a bonus adds to and the amount for this weapon type. Ids outside 0 to 6 give
// an empty column and 0. Bonus 5 targets "_SharpnessValue", except on weapon type 11 or 12, where
// it targets "_ShellNum". For example, bonus 5 on type 11 gives "_ShellNum" with the amount at
// index 11 of artianbonusdata row 5's _ShellNum list. A missing row, column or type index keeps
// the column but gives 0.
std::pair<std::string, std::int64_t> getBonusValue(std::int64_t bonusId, int weaponType) {
  if (bonusId < 0 || bonusId >= static_cast<std::int64_t>(kBonusColumns.size())) return {"", 0};
  const bool bowgun = weaponType == 11 || weaponType == 12;
  std::string column(bonusId == kAmmoBonus && bowgun ? "_ShellNum"
                                                     : kBonusColumns[static_cast<std::size_t>(bonusId)]);
  const DataTDRow* row = Cache::getTableRowByIDSafely("artianbonusdata", bonusId);
  const TdIntList* amounts = row ? intListOf(row->getField(column)) : nullptr;
  if (!amounts || weaponType < 0 || weaponType >= static_cast<int>(amounts->size())) return {column, 0};
  return {column, (*amounts)[static_cast<std::size_t>(weaponType)]};
}

const DataTDRow* getArtianPartPerformanceRow(std::int64_t element, std::int64_t count) {
  // Three or more alike picks the three-alike condition, two picks two-alike, and anything else
  // picks all-different. Only the alike conditions also need _Attribute to equal element + 1. The
  // first matching row in table order wins, and the result is null if none matches.
  const std::int64_t condition = count >= 3 ? kThreeAlike : count == 2 ? kTwoAlike : kAllDifferent;
  for (const DataTDRow* row : Cache::getTableRows("artianperformancedata")) {
    if (intOf(row->getField("_Condition")) != condition) continue;
    if (condition != kAllDifferent && intOf(row->getField("_Attribute")) != element + 1) continue;
    return row;
  }
  return nullptr;
}

std::shared_ptr<const DataTDRow> combineArtianDatarow(const std::vector<std::int64_t>& artianIds,
                                                      const DataTDRow& row) {
  const auto& ops = installedArtianOps();
  // An installed combine hook replaces everything below.
  if (ops.combineArtianDatarow) return ops.combineArtianDatarow(artianIds, row);
  // `from` copies every list cell; it only shares (and, when missing, gives) the related-rows map.
  auto combined = std::make_shared<CustomTDRow>(CustomTDRow::from(const_cast<DataTDRow&>(row)));
  const std::int64_t weaponId = intOf(&row.id());
  // The weapon type is the id's bits from bit 20 up, less 48: an id of 59 << 20 gives type 11.
  const int weaponType = static_cast<int>((weaponId >> 20) - 48);
  // Digits past the end of artianIds count as 0.
  const auto digit = [&artianIds](std::size_t i) { return i < artianIds.size() ? artianIds[i] : 0; };

  const auto [element, count] = sharedElement(artianIds);
  // Without a production row, a warning is logged and the combined row still gets the part bonuses
  // below.
  if (const DataTDRow* production = getArtianPartPerformanceRow(element, count)) {
    applyProduction(*combined, *production, weaponType);
  } else {
    artianLog().warning("weapon " + std::to_string(weaponId) + ": no artian production row for element " +
                        std::to_string(element) + " on " + std::to_string(count) + " parts");
  }
  // Digits 1, 3 and 5 are bonus ids and are applied as they are.
  for (std::size_t i : {1u, 3u, 5u}) applyBonus(*combined, digit(i), weaponType);
  for (std::size_t i = 6; i <= 10; ++i) {
    const std::int64_t roll = digit(i);
    // Rolls 1 to 4 map to bonus ids 3 to 6, so a roll of 3 is bonus 5; any other roll adds
    // nothing.
    if (roll >= 1 && roll <= 4) applyBonus(*combined, roll + 2, weaponType);
  }
  return combined;
}
