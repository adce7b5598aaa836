/*
 * Reads typed values out of weapon table rows. Plain columns go through cellInt, cellIntList and
 * the rowread helpers. The "weapon_type" index is range-checked before it picks a multiplier or
 * the per-type recipe and upgrade-tree relation names. The first related row of each kind supplies
 * series, upgrade links, materials and unlocks. Sharpness and the type-specific values are
 * assembled into new lists.
 */
#include "domain/gamedata/weapon_row.h"

#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/weapon_type.h"

namespace {

// There is one multiplier per type index, in index order; index 0 with "_Attack" 100 gives 480.
constexpr std::array<double, kWeaponTypeCount> kAttackMultipliers{4.8, 3.3, 1.4, 1.4, 5.2, 4.2, 2.3,
                                                                  2.3, 3.5, 3.6, 3.1, 1.3, 1.5, 1.2};

int checkedTypeIndex(std::int64_t index) {
  // The check runs before the narrowing and before any array index, so 14 or -1 throws instead of
  // reading past the arrays.
  if (index < 0 || index >= kWeaponTypeCount) {
    throw RangeError("weapon type index " + std::to_string(index) + " out of range");
  }
  return static_cast<int>(index);
}

// "<type>recipe" and "<type>tree" of every type, made once so that reads compose no names.
struct WeaponRelatedNames {
  std::array<std::string, kWeaponTypeCount> recipe;
  std::array<std::string, kWeaponTypeCount> tree;
  // Built once, on the first call of weaponRelatedNames, through its function-local static.
  WeaponRelatedNames() {
    for (int i = 0; i < kWeaponTypeCount; ++i) {
      recipe[i] = std::string(weaponTypeName(i)) + "recipe";
      tree[i] = std::string(weaponTypeName(i)) + "tree";
    }
  }
};

const WeaponRelatedNames& weaponRelatedNames() {
  static const WeaponRelatedNames names;
  return names;
}

// An unknown type index throws from checkedTypeIndex; when the row has no related row of that
// name, the null from firstRelatedOrNull is passed on to the caller.
const DataTDRow* firstRecipe(const DataTDRow& row) {
  const int type = checkedTypeIndex(WeaponRow::weaponType(row));
  return rowread::firstRelatedOrNull(row, weaponRelatedNames().recipe[type]);
}

const DataTDRow* firstTree(const DataTDRow& row) {
  const int type = checkedTypeIndex(WeaponRow::weaponType(row));
  return rowread::firstRelatedOrNull(row, weaponRelatedNames().tree[type]);
}

const DataTDRow& requiredRecipe(const DataTDRow& row) {
  const DataTDRow* recipe = firstRecipe(row);
  if (recipe == nullptr) throw RangeError("weapon " + rowread::idText(row) + " has no recipe");
  return *recipe;
}

void appendList(TdIntList& out, const DataTDRow& row, std::string_view column) {
  const TdIntList& list = cellIntList(row, column);
  out.insert(out.end(), list.begin(), list.end());
}

// The bowguns' values as one flat list; the light bowgun adds its special ammo at the end.
TdIntList bowgunValues(const DataTDRow& row, bool light) {
  TdIntList out;
  // The capacity is only a hint; the column order alone sets the offsets the header lists.
  // "_MainShell" and, for the light bowgun only, "_Wp13SpecialAmmo" come after the five lists.
  out.reserve(84);
  for (const char* column : {"_ShellLv", "_ShellNum", "_RapidShellNum", "_IsRappid", "_CustomizePattern"}) {
    appendList(out, row, column);
  }
  out.push_back(cellInt(row, "_MainShell"));
  if (light) out.push_back(cellInt(row, "_Wp13SpecialAmmo"));
  return out;
}

TdIntList intsOf(const DataTDRow& row, std::initializer_list<std::string_view> columns) {
  TdIntList out;
  out.reserve(columns.size());
  // One integer per column, in the given order.
  for (std::string_view column : columns) out.push_back(cellInt(row, column));
  return out;
}

}  // namespace

std::int64_t WeaponRow::weaponType(const DataTDRow& row) {
  return cellInt(row, "weapon_type");
}

std::int64_t WeaponRow::rarity(const DataTDRow& row) {
  return rowread::rarity(row);
}

std::int64_t WeaponRow::rawattack(const DataTDRow& row) {
  return cellInt(row, "_Attack");
}

double WeaponRow::attackMultiplier(std::int64_t typeIndex) {
  return kAttackMultipliers[static_cast<std::size_t>(checkedTypeIndex(typeIndex))];
}

std::int64_t WeaponRow::attack(const DataTDRow& row) {
  const double product = static_cast<double>(cellInt(row, "_Attack")) * attackMultiplier(weaponType(row));
  // floor rounds toward minus infinity, so "_Attack" -1 with multiplier 1.4 gives -2, not -1.
  return static_cast<std::int64_t>(std::floor(product));
}

std::int64_t WeaponRow::attackMod(const DataTDRow& row) {
  return rowread::intOr0(row, "_AttackModed");
}

std::int64_t WeaponRow::defence(const DataTDRow& row) {
  return cellInt(row, "_Defense");
}

std::int64_t WeaponRow::defenceMod(const DataTDRow& row) {
  return rowread::intOr0(row, "_DefenseModed");
}

StoredCell WeaponRow::affinity(const DataTDRow& row) {
  return rowread::stored(row, "_Critical");
}

std::int64_t WeaponRow::affinityMod(const DataTDRow& row) {
  return rowread::intOr0(row, "_CriticalModed");
}

std::int64_t WeaponRow::elementType(const DataTDRow& row) {
  return cellInt(row, "_Attribute");
}

std::array<std::int64_t, 2> WeaponRow::element(const DataTDRow& row) {
  return {cellInt(row, "_Attribute"), cellInt(row, "_AttributeValue") * 10};
}

std::int64_t WeaponRow::elementMod(const DataTDRow& row) {
  return rowread::intOr0(row, "_AttributeValueModed");
}

std::vector<std::int64_t> WeaponRow::hasTwoElement(const DataTDRow& row) {
  const TdValue* kind = row.getField("_SubAttribute");
  // A missing field, a field with no value, or an integer 0 means no second element. Any other
  // stored value goes on to cellInt for both columns, so sub-kind 3 with value 12 gives {3, 120}.
  if (kind == nullptr || std::holds_alternative<std::monostate>(*kind)) return {};
  if (const auto* v = std::get_if<std::int64_t>(kind); v != nullptr && *v == 0) return {};
  return {cellInt(row, "_SubAttribute"), cellInt(row, "_SubAttributeValue") * 10};
}

bool WeaponRow::hasElement(const DataTDRow& row) {
  const std::int64_t type = weaponType(row);
  // There is no range check here; the result is only the comparison on the raw index.
  return type <= 10 || type == 13;
}

bool WeaponRow::hasSharpness(const DataTDRow& row) {
  return weaponType(row) <= 10;
}

StoredCell WeaponRow::slots(const DataTDRow& row) {
  return rowread::stored(row, "_SlotLevel");
}

std::int64_t WeaponRow::skillId(const DataTDRow& row, int i) {
  return rowread::intAt(row, "skill_id", i);
}

std::int64_t WeaponRow::skillLevel(const DataTDRow& row, int i) {
  return rowread::intAt(row, "_SkillLevel", i);
}

const TdIntList& WeaponRow::sharpnessBase(const DataTDRow& row) {
  return cellIntList(row, "_SharpnessValList");
}

std::vector<std::int64_t> WeaponRow::sharpnessSkilled(const DataTDRow& row) {
  constexpr std::size_t kColours = 7;
  // For example, base {10,10,10,10,0,0,0} with handicraft {5,5,5,5} gives start 3 and the result
  // {10,10,10,15,5,5,5}. With an all-zero base, start stays 0.
  const TdIntList& base = cellIntList(row, "_SharpnessValList");
  const TdIntList& takumi = cellIntList(row, "_TakumiValList");
  if (base.size() < kColours) {
    throw RangeError("sharpness of weapon " + rowread::idText(row) + " has " + std::to_string(base.size()) +
                     " colours, not 7");
  }
  std::vector<std::int64_t> out(base.begin(), base.end());
  std::size_t start = 0;
  // Counting down with i-- > 0 visits 6 to 0 without the unsigned index wrapping below 0.
  for (std::size_t i = kColours; i-- > 0;) {
    if (base[i] > 0) {
      start = i;
      break;
    }
  }
  // At most four handicraft values are added; with start 5, only two are added and only two are
  // required.
  for (std::size_t j = 0; j < 4 && start + j < kColours; ++j) {
    if (j >= takumi.size()) {
      throw RangeError("handicraft list of weapon " + rowread::idText(row) + " has " +
                       std::to_string(takumi.size()) + " values, colour " + std::to_string(start + j) +
                       " needs more");
    }
    out[start + j] += takumi[j];
  }
  return out;
}

std::int64_t WeaponRow::sharpnessAdded(const DataTDRow& row) {
  return rowread::intOr0(row, "_SharpnessAdded");
}

RowIntList WeaponRow::special(const DataTDRow& row) {
  // The index is checked first, so an out-of-range type throws instead of falling to the default
  // case.
  switch (checkedTypeIndex(weaponType(row))) {
    case weaponTypeIndex(WeaponType::whistle):
      return RowIntList::made(
          intsOf(row, {"_Wp05UniqueType", "_Wp05MusicSkillHighFreqType", "_Wp05HibikiSkillType"}));
    case weaponTypeIndex(WeaponType::gunlance):
      return RowIntList::made(intsOf(row, {"_Wp07ShellType", "wp07_shell_lv"}));
    case weaponTypeIndex(WeaponType::slashaxe):
      return RowIntList::made(intsOf(row, {"_Wp08BinType", "_Wp08BinValue"}));
    case weaponTypeIndex(WeaponType::chargeaxe):
      return RowIntList::made(intsOf(row, {"_Wp09BinType"}));
    case weaponTypeIndex(WeaponType::rod):
      return RowIntList::made(intsOf(row, {"wp10_insect_level"}));
    case weaponTypeIndex(WeaponType::lightbowgun):
      return RowIntList::made(bowgunValues(row, true));
    case weaponTypeIndex(WeaponType::heavybowgun):
      return RowIntList::made(bowgunValues(row, false));
    case weaponTypeIndex(WeaponType::bow):
      // The bow wraps the row's own list through ofRow, while every other case builds a new one
      // through made.
      return RowIntList::ofRow(cellIntList(row, "_isLoadingBin"));
    default:
      return RowIntList::made({});
  }
}

std::int64_t WeaponRow::seriesId(const DataTDRow& row) {
  // seriesId, haseiFromId and haseiToIds all read only the first upgrade-tree row.
  const DataTDRow* tree = firstTree(row);
  return tree == nullptr ? 0 : cellInt(*tree, "series_id");
}

std::int64_t WeaponRow::haseiFromId(const DataTDRow& row) {
  const DataTDRow* tree = firstTree(row);
  return tree == nullptr ? 0 : cellInt(*tree, "hasei_from_id");
}

RowIntList WeaponRow::haseiToIds(const DataTDRow& row) {
  const DataTDRow* tree = firstTree(row);
  return tree == nullptr ? RowIntList::made({}) : RowIntList::ofRow(cellIntList(*tree, "hasei_to_ids"));
}

std::int64_t WeaponRow::craftMatId(const DataTDRow& row, int i) {
  const DataTDRow* recipe = firstRecipe(row);
  return recipe == nullptr ? -1 : rowread::intAt(*recipe, "item_ids", i);
}

StoredCell WeaponRow::craftUnlockQuestId(const DataTDRow& row) {
  // requiredRecipe throws RangeError where craftMatId would return -1.
  return rowread::stored(requiredRecipe(row), "unlock_quest_id");
}

StoredCell WeaponRow::craftUnlockKeyEnemyId(const DataTDRow& row) {
  return rowread::stored(requiredRecipe(row), "unlock_mon_id");
}

StoredCell WeaponRow::craftUnlockKeyItemId(const DataTDRow& row) {
  return rowread::stored(requiredRecipe(row), "unlock_item_id");
}
