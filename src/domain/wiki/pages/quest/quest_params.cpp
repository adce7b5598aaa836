/*
 * Works out the quest page's target cards. targets() matches each clear-condition target key to a
 * "monsters" row, picks its layout row by story target id, then follows it to the difficulty and
 * multiplayer-rate rows. calcParam() reads those rows to build one of sixteen cell texts for a
 * hunter count, and takes each parameter's columns from kQuestParamDefs. A target keeps its layout
 * only when both follow-on rows exist, so calcParam is meant only for targets whose layout,
 * difficulty and rates are all set.
 */
#include "domain/wiki/pages/quest/quest_params.h"

#include <cmath>
#include <variant>

#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/quest_row.h"

namespace {

// The table is indexed by parameter number k, so its order sets both the label order and which
// calcParam case handles each entry.
struct QuestParamDef {
  const char* key;
  const char* label;
  // The difficulty factor and the multiplayer rate column, for the limit cells.
  const char* factor;
  const char* rate;
};

// Cells 0–2 and 4–5 are worked out apart; the factor columns are listed for the rest.
constexpr QuestParamDef kQuestParamDefs[QuestParams::kCount] = {
    {"loc_qyrn_vital", "体力", "_Health", "_MultiRateTbl_Health"},
    {"loc_qyrn_attack", "攻击力", "_Attack", "_MultiRateTbl_Attack"},
    {"loc_qyrn_parts_vital", "部位体力", "_PartsVital", "_MultiRateTbl_PartsVital"},
    {"loc_qyrn_size", "尺寸", nullptr, nullptr},
    {"loc_qyrn_dying_rate", "濒死HP", nullptr, nullptr},
    {"loc_qyrn_capture_rate", "捕获HP", nullptr, nullptr},
    {"loc_qyrn_poison_buildup", "毒累积上限", "_Poison_AddAndMaxLimit", "_MultiRateTbl_BadConditionAddLimit"},
    {"loc_qyrn_paralyze_buildup", "麻痹累积上限", "_Paralyze_AddAndMaxLimit",
     "_MultiRateTbl_ParalyzeAddLimit"},
    {"loc_qyrn_sleep_buildup", "睡眠累积上限", "_Sleep_AddAndMaxLimit", "_MultiRateTbl_BadConditionAddLimit"},
    {"loc_qyrn_stun_buildup", "晕厥累积上限", "_Stun_AddAndMaxLimit", "_MultiRateTbl_StunAddLimit"},
    {"loc_qyrn_exhaust_buildup", "灭气累积上限", "_Exhaust_AddAndMaxLimit", "_MultiRateTbl_ExhaustAddLimit"},
    {"loc_qyrn_explosion_buildup", "爆破累积上限", "_Explosion_AddAndMaxLimit",
     "_MultiRateTbl_BadConditionAddLimit"},
    {"loc_qyrn_ride_buildup", "骑乘累积上限", "_Ride_AddAndMaxLimit", "_MultiRateTbl_RideAddLimit"},
    // The tag names the skill, so the label reads as the skill's name and the limit word.
    {"loc_qyrn_16777362_buildup", "<WIKI type=\"skillcommondata\" id=\"16777362\"></WIKI>累积上限",
     "_SkillStabbing_AddAndMaxLimit", "_MultiRateTbl_SkillStabbingAddLimit"},
    {"loc_qyrn_16777407_buildup", "<WIKI type=\"skillcommondata\" id=\"16777407\"></WIKI>累积上限",
     "_SkillRyuki_AddAndMaxLimit", "_MultiRateTbl_SkillRyukiAddLimit"},
    {"loc_qyrn_scar_buildup", "伤口累积上限", "_ScarNormalAndTear", "_MultiRateTbl_ScarNormalAndTear"},
};

// Reads a number cell as a double, whether it is stored as an integer or as floating point; a
// missing or non-numeric cell throws TypeError naming the column and row, unlike listAtOr0.
double questNumber(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell != nullptr) {
    if (const auto* d = std::get_if<double>(cell)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(cell)) return static_cast<double>(*i);
  }
  throw TypeError("column \"" + std::string(column) + "\" of row " + rowread::idText(row) +
                  " is not a number");
}

// The integer cast truncates toward zero, so callers floor or round first; 87.9 would print "87%".
std::string percent(double v) {
  return std::to_string(static_cast<std::int64_t>(v)) + "%";
}

// Element i of an integer-list column, or 0 when the column is missing, is not a list or is too
// short, so the parallel target lists may differ in length.
std::int64_t listAtOr0(const DataTDRow& row, std::string_view column, std::size_t i) {
  const TdValue* cell = row.getField(column);
  const auto* list = cell != nullptr ? std::get_if<TdIntList>(cell) : nullptr;
  return list != nullptr && i < list->size() ? (*list)[i] : 0;
}

}  // namespace

std::string QuestParams::goalText(std::int64_t targetType, std::int64_t value) {
  // Target type 5 shows an HP percentage even for 0; value 30 gives "HP 30%".
  if (targetType == 5) return "HP " + std::to_string(value) + "%";
  // Other types give an empty goal for 0 and a count otherwise; value 2 gives "x2".
  return value == 0 ? std::string() : "x" + std::to_string(value);
}

int QuestParams::nameVariant(std::int64_t roleId, std::int64_t legendaryId) {
  // Legendary codes 1 and 2 map to themselves and override the role; role 3 with legendary 2 gives
  // 2.
  if (legendaryId == 1 || legendaryId == 2) return static_cast<int>(legendaryId);
  if (roleId == 3) return 3;
  // Role 1 maps to variant 9; any other role with no legendary code gives 0.
  return roleId == 1 ? 9 : 0;
}

const char* QuestParams::labelKey(int k) {
  // k must lie in 0–15, because it indexes the table directly.
  return kQuestParamDefs[k].key;
}
const char* QuestParams::labelDefault(int k) {
  return kQuestParamDefs[k].label;
}

std::string QuestParams::calcParam(int k, const QuestTarget& target, int hunters) {
  // The difficulty row is dereferenced at once, so the target must have its layout, difficulty and
  // rates rows, as targets() leaves them for any target that keeps a layout.
  const DataTDRow& difficulty = *target.difficulty;
  const QuestParamDef& def = kQuestParamDefs[k];
  // The rate is read only when called, so parameters 3–5, whose rate column is null, never read a
  // rate list.
  auto rate = [&] { return QuestRow::multiData(*target.rates, hunters, def.rate); };
  switch (k) {
    case 0: {
      // Health is base HP × difficulty factor × hunter rate, floored; base 10000, factor 1.2 and
      // rate 1.5 give 18000.
      const StoredCell hp = MonsterRow::baseHP(*target.monster);
      double base = 0;
      if (hp != nullptr && std::holds_alternative<std::int64_t>(*hp))
        base = static_cast<double>(std::get<std::int64_t>(*hp));
      else if (hp != nullptr && std::holds_alternative<double>(*hp))
        base = std::get<double>(*hp);
      else
        throw TypeError("monster " + rowread::idText(*target.monster) + " has no base_hp");
      return std::to_string(
          static_cast<std::int64_t>(std::floor(base * questNumber(difficulty, def.factor) * rate())));
    }
    case 1:
    case 2:
      // Attack and part health are multipliers shown as floored percentages; factor 1.5 and rate
      // 1.25 give 187.5, shown as "187%".
      return percent(std::floor(questNumber(difficulty, def.factor) * rate() * 100));
    case 3:
      // Size comes from the layout row, not the difficulty row, and is printed as stored.
      return tdValueToString(*rowread::stored(*target.layout, "_FixedSize")) + "%";
    case 4:
      return percent(std::round(questNumber(difficulty, "_DyingHpVitalRate")));
    case 5:
      // The capture threshold is the dying rate minus the capture rate; 20 and 5 give "15%".
      return percent(std::round(questNumber(difficulty, "_DyingHpVitalRate") -
                                questNumber(difficulty, "_CaptureHpVitalRate")));
    default:
      // Build-up limits are rounded instead of floored; factor 1.5 and rate 1.25 give 187.5, shown
      // as "188%".
      return percent(std::round(questNumber(difficulty, def.factor) * rate() * 100));
  }
}

std::vector<QuestTarget> QuestParams::targets(const DataTDRow& quest) {
  std::vector<QuestTarget> out;
  // The key list drives the loop; the other clear-condition lists are read at the same index i.
  const TdValue* keysCell = quest.getField("_ClearCondition_TargetInfoArray_TargetIDValue");
  const auto* keys = keysCell != nullptr ? std::get_if<TdIntList>(keysCell) : nullptr;
  // A quest without a key list, or with a cell of another kind there, has no targets.
  if (keys == nullptr) return out;
  const std::int64_t targetType = rowread::intOr0(quest, "_ClearCondition_TargetType");
  // The layout rows hang on the quest's "missions" row; without it no target has a table.
  std::vector<const DataTDRow*> layouts;
  // A non-integer quest id skips the lookup and leaves every target without a layout.
  const auto* questId = std::get_if<std::int64_t>(&quest.id());
  if (questId != nullptr && Cache::getTableRowByIDSafely("missions", *questId) != nullptr)
    layouts = QuestRow::mainTarget(quest);
  const TableRows& monsters = Cache::getTableRows("monsters");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    QuestTarget target;
    // Every monster row is scanned for each key, and the first row whose full_name_udid equals the
    // key wins.
    for (const DataTDRow* m : monsters) {
      const TdValue* key = m->getField("full_name_udid");
      if (key != nullptr && std::holds_alternative<std::int64_t>(*key) &&
          std::get<std::int64_t>(*key) == (*keys)[i]) {
        target.monster = m;
        break;
      }
    }
    if (target.monster == nullptr) {
      Logger::get("wiki.detail")
          .warning("quest " + rowread::idText(quest) + ": no monster for target key " +
                   std::to_string((*keys)[i]));
      // Skipping a target means the output positions no longer match the key list positions.
      continue;
    }
    target.goal = goalText(targetType, listAtOr0(quest, "_ClearCondition_TargetInfoArray_TargetValue", i));
    target.nameVariant = nameVariant(listAtOr0(quest, "_ClearCondition_TargetInfoArray_RoleID", i),
                                     listAtOr0(quest, "_ClearCondition_TargetInfoArray_LegendaryID", i));
    // The story target id picks this target's layout row; the first layout with a matching
    // _StoryTargetID wins.
    const std::int64_t story = listAtOr0(quest, "_ClearCondition_TargetInfoArray_EmTargetID", i);
    for (const DataTDRow* layout : layouts) {
      if (rowread::intOr0(*layout, "_StoryTargetID") == story) {
        target.layout = layout;
        break;
      }
    }
    if (target.layout != nullptr) {
      target.difficulty = Cache::getTableRowByIDSafely("quest_difficulty_rates",
                                                       rowread::intOr0(*target.layout, "difficulty_id"));
      if (target.difficulty != nullptr)
        target.rates =
            Cache::getTableRowByIDSafely("quest_multi_rates", rowread::intOr0(*target.difficulty, "mutl_id"));
      // Dropping the layout when either follow-on row is missing keeps the rule that calcParam
      // relies on: a layout only comes with its difficulty and rates.
      if (target.difficulty == nullptr || target.rates == nullptr) target.layout = nullptr;
    }
    out.push_back(target);
  }
  return out;
}
