/*
 * Turns monster rows from the game data into plain values for the monster page: which basic rows
 * to show, link parameters, ailment presets with their formatted figures, part and wound cells,
 * hitzone groups and colours, inflicted statuses, and material sections by rank. The file-local
 * helpers read cells of a DataTDRow loosely, so a missing cell or one of another type gives 0, an
 * empty list or "-" instead of failing. The MonsterModel members are static and keep no state
 * between calls, apart from a few function-local tables that are built once. The ailment panel
 * uses its calls in order: preset finds a row, then stars and fieldRows read it.
 */
#include "domain/wiki/pages/monster/monster_model.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "base/sdk/core/math_op.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"

namespace {

// A number cell (integer or floating), 0 when missing or of another kind.
double monsterNumber(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell == nullptr) return 0;
  if (const auto* i = std::get_if<std::int64_t>(cell)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(cell)) return *d;
  return 0;
}

// Same as monsterNumber but integer: a double is truncated toward zero by the cast, and a
// non-finite double gives 0.
std::int64_t monsterInt(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell == nullptr) return 0;
  if (const auto* i = std::get_if<std::int64_t>(cell)) return *i;
  if (const auto* d = std::get_if<double>(cell)) return std::isfinite(*d) ? static_cast<std::int64_t>(*d) : 0;
  return 0;
}

// A list of numbers (integer or floating); a single number counts as a list of one.
std::vector<double> monsterNumbers(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell == nullptr) return {};
  if (const auto* ints = std::get_if<TdIntList>(cell)) return {ints->begin(), ints->end()};
  if (const auto* doubles = std::get_if<TdDoubleList>(cell)) return *doubles;
  if (const auto* i = std::get_if<std::int64_t>(cell)) return {static_cast<double>(*i)};
  if (const auto* d = std::get_if<double>(cell)) return {*d};
  return {};
}

// Each element is truncated like monsterInt, so a list of 2.9 and NaN gives {2, 0}.
std::vector<std::int64_t> monsterInts(const DataTDRow& row, std::string_view column) {
  std::vector<std::int64_t> out;
  for (double v : monsterNumbers(row, column))
    out.push_back(std::isfinite(v) ? static_cast<std::int64_t>(v) : 0);
  return out;
}

// A formatted number, or "-" for a value that is not finite.
std::string monsterFormat(const char* pattern, double value) {
  // The pattern is printf-style through fmt::sprintf, so "%2.0f" applied to 7.4 gives " 7".
  return std::isfinite(value) ? fmt::sprintf(pattern, value) : std::string("-");
}

const std::vector<DataTDRow*>& monsterRelated(const DataTDRow& row, std::string_view table) {
  // A function-local static empty list lets the function return a reference when the relation is
  // absent.
  static const std::vector<DataTDRow*> none;
  const std::vector<DataTDRow*>* list = row.related(table);
  return list == nullptr ? none : *list;
}

std::int64_t monsterRowId(const DataTDRow& row) {
  // A row whose id is not an integer counts as id 0.
  const auto* id = std::get_if<std::int64_t>(&row.id());
  return id == nullptr ? 0 : *id;
}

// attackStatuses skips this "_AttackCond" value completely; it is never added to the seen set and
// gets no entry.
constexpr std::int64_t kAttackCondNone = 1220034176;

// The key is matched against a computed code. statusEntryOf uses textIndex for the name and
// explanation keys and icon for the icon name.
struct StatusTableRow {
  std::int64_t key;
  int textIndex;
  int icon;
};

// Special damage: "_DamageTypeFixed" × 10 + "_DamageLevel".
constexpr std::array<StatusTableRow, 7> kSpecialDamage = {{
    {30, 3, 173},
    {32, 4, 174},
    {50, 1, 170},
    {51, 2, 171},
    {60, 5, 175},
    {62, 7, 177},
    {63, 6, 176},
}};

// "_AttackCond" values that have entries of their own.
constexpr std::array<StatusTableRow, 17> kAttackConditions = {{
    {1990626048, 13, 146},
    {204908464, 14, 147},
    {-1247186944, 17, 148},
    {1974656256, 18, 150},
    {-1852839936, 20, 151},
    {-376294176, 24, 152},
    {4811685, 23, 163},
    {-1202268416, 21, 167},
    {2077525120, 26, 169},
    {861936, 25, 164},
    {-912398848, 19, 161},
    {-241644512, 8, 141},
    {-884058560, 9, 142},
    {-1420948736, 10, 143},
    {-1884804352, 11, 144},
    {-2131498240, 12, 145},
    {29314, 30, 234},
}};

MonsterModel::StatusEntry statusEntryOf(const StatusTableRow& row) {
  // For example, {51, 2, 171} gives "EnemyReportSpecialAttackTypeText_NAME_2", "..._EXP_2" and
  // "img_icon_misc_171".
  const std::string n = std::to_string(row.textIndex);
  return {"EnemyReportSpecialAttackTypeText_NAME_" + n, "EnemyReportSpecialAttackTypeText_EXP_" + n,
          "img_icon_misc_" + std::to_string(row.icon)};
}

// Indexed by the field numbers of fieldText. Entry i labels case i there, so the order must follow
// the switch.
constexpr std::array<MonsterModel::FieldLabel, 18> kFieldLabels = {{
    {"loc_qyrn_start_res_val", "初次耐性值"},
    {"loc_qyrn_next_res_add_val", "下次耐性值上升量"},
    {"loc_qyrn_max_res_val", "最大耐性值"},
    {"loc_qyrn_accu_res_decr_val", "累积值自然减少量"},
    {"loc_qyrn_total_accu_damage", "合计伤害量"},
    {"loc_qyrn_activate_time", "效果时间"},
    {"loc_qyrn_activate_time", "效果时间"},
    {"loc_qyrn_damage", "伤害"},
    {"loc_qyrn_exhaust_damage", "减气伤害"},
    {"loc_qyrn_max_count", "最大次数"},
    {"loc_qyrn_start_res_val", "初次耐性值"},
    {"loc_qyrn_next_res_add_val", "下次耐性值上升量"},
    {"loc_qyrn_max_res_val", "最大耐性值"},
    {"loc_qyrn_start_eff_time", "初次持续时间"},
    {"loc_qyrn_next_sub_eff_time", "下次递减持续时间"},
    {"loc_qyrn_min_eff_time", "最小持续时间"},
    {"loc_qyrn_total_accu_damage_ex", "合计伤害量(上位)"},
    {"loc_qyrn_damage_ex", "伤害(上位)"},
}};

std::string totalDamageText(const DataTDRow& preset, std::string_view damageColumn) {
  const double active = monsterNumber(preset, "_ActiveSec");
  const double damage = monsterNumber(preset, damageColumn);
  const double interval = monsterNumber(preset, "_IntervalSec");
  // The division runs before the check. A zero interval gives an infinite or NaN total, and the
  // next line turns that into "-". For example, 10s active, damage 5 and interval 2s give "25.0
  // (10.0s × 5/2.0s)".
  const double total = active * damage / interval;
  if (interval == 0 || !std::isfinite(total)) return "-";
  return fmt::sprintf("%3.1f (%2.1fs × %2.0f/%2.1fs)", total, active, damage, interval);
}

std::string fieldText(const DataTDRow& preset, int field) {
  switch (field) {
    case 0:
      return monsterFormat("%2.0f", monsterNumber(preset, "_DefaultLimit"));
    case 1:
      return monsterFormat("%2.0f", monsterNumber(preset, "_AddLimit"));
    case 2:
      return monsterFormat("%2.0f", monsterNumber(preset, "_AccumulationMax"));
    case 3: {
      const double value = monsterNumber(preset, "_AccumulationDecreaseValue");
      const double sec = monsterNumber(preset, "_AccumulationDecreaseValueSec");
      if (!std::isfinite(value) || !std::isfinite(sec)) return "-";
      return fmt::sprintf("%2.0f/%2.1fs", value, sec);
    }
    case 4:
      return totalDamageText(preset, "_Damage");
    case 5: {
      std::string text;
      // Joins each effect time with arrows, as in "10.0s→8.0s→6.0s". A list with no values gives
      // an empty string, not "-".
      for (double t : monsterNumbers(preset, "_ResistTable_EffectTime")) {
        if (!text.empty()) text += "→";
        text += std::isfinite(t) ? fmt::sprintf("%2.1fs", t) : std::string("-");
      }
      return text;
    }
    case 6: {
      // A text cell is returned as it is. Any other kind goes through tdValueToString.
      const TdValue* cell = preset.getField("custom_value");
      if (cell == nullptr) return {};
      if (const auto* text = std::get_if<std::string>(cell)) return *text;
      return tdValueToString(*cell);
    }
    case 7:
      return monsterFormat("%3.1f", monsterNumber(preset, "_Damage"));
    case 8:
      return monsterFormat("%3.1f", monsterNumber(preset, "_SutaminaDecreaseValue"));
    case 9:
      // No finiteness check is needed here, since monsterInt already maps non-finite values to 0.
      return fmt::sprintf("%d", monsterInt(preset, "_MaxCount"));
    case 10:
      return monsterFormat("%2.0f", monsterNumber(preset, "_DefaultValue"));
    case 11:
      return monsterFormat("%2.0f", monsterNumber(preset, "_AddValue"));
    case 12:
      return monsterFormat("%2.0f", monsterNumber(preset, "_MaxValue"));
    case 13:
      return monsterFormat("%2.0fs", monsterNumber(preset, "_DefaultTime"));
    case 14:
      return monsterFormat("%2.0fs", monsterNumber(preset, "_SubTime"));
    case 15:
      return monsterFormat("%2.0fs", monsterNumber(preset, "_MinTime"));
    case 16:
      return totalDamageText(preset, "_DamageEx");
    case 17:
      return monsterFormat("%3.1f", monsterNumber(preset, "_DamageEx"));
    default:
      return {};
  }
}

}  // namespace

// --- Basic information ----------------------------------------------------------------------------

std::vector<MonsterModel::BasicRow> MonsterModel::basicRows(std::int64_t s, std::string_view appLang) {
  // Size class 0 gets name, species, explanation, features and tips. Class 2 drops features and
  // gets memo and first capture. Every other class gets name, species and features. The alias row
  // follows the name only when the language is "jp".
  std::vector<BasicRow> rows;
  rows.push_back({"loc_qyrn_monster_name", "怪物名称", MonsterText::name, false, false});
  if (appLang == "jp")
    rows.push_back({"loc_qyrn_monster_alias", "怪物别名", MonsterText::extraName, false, false});
  // The species row reuses MonsterText::name. The species flag tells the view to show the species
  // name in its place.
  rows.push_back({"loc_qyrn_monster_species", "怪物种族", MonsterText::name, false, true});
  if (s == 0) rows.push_back({"loc_qyrn_exp", "说明", MonsterText::exp, true, false});
  if (s != 2) rows.push_back({"loc_qyrn_main_features", "主要特征", MonsterText::features, true, false});
  if (s == 0) rows.push_back({"loc_qyrn_hunt_tips", "狩猎指南", MonsterText::tips, true, false});
  if (s == 2) {
    rows.push_back({"loc_qyrn_memo", "笔记", MonsterText::memo, true, false});
    rows.push_back({"loc_qyrn_hunt_first_capture", "首次捕获", MonsterText::firstCapture, true, false});
  }
  return rows;
}

// The redirected monster never gets the parameters group, even with a base hp.
bool MonsterModel::showsParameters(std::int64_t monsterId, std::int64_t baseHp) {
  return monsterId != kRedirectedId && baseHp != 0;
}

MonsterModel::LinkParams MonsterModel::linkParams(const std::optional<std::string>& rewardId,
                                                  const std::optional<std::string>& hr) {
  // With no "rewardId", both fields stay empty. An absent "hr" becomes rank 0.
  if (!rewardId) return {};
  return {MathOp::parseInt(*rewardId), hr ? MathOp::parseInt(*hr) : 0};
}

// --- Ailments -------------------------------------------------------------------------------------

const std::array<MonsterModel::Ailment, MonsterModel::kAilmentCount>& MonsterModel::ailments() {
  // Built once on first call. Item and skill entries leave the name key and icon empty and give an
  // item or skill id for the view to resolve. Each fields list names fieldText cases in display
  // order, and fieldRows colours them by position.
  static const std::array<Ailment, kAilmentCount> table = {{
      {"loc_qyrn_poison",
       "毒",
       0,
       0,
       "img_icon_misc/img_icon_misc_146",
       -1,
       "PoisonPriset",
       {0, 1, 2, 3, 4, 16}},
      {"loc_qyrn_stun", "昏厥", 0, 0, "img_icon_misc/img_icon_misc_149", -1, "StunPriset", {0, 1, 2, 3, 6}},
      {"loc_qyrn_paralyze",
       "麻痹",
       0,
       0,
       "img_icon_misc/img_icon_misc_148",
       -1,
       "ParalyzePriset",
       {0, 1, 2, 3, 5}},
      {"loc_qyrn_sleep", "睡眠", 0, 0, "img_icon_misc/img_icon_misc_150", -1, "SleepPriset", {0, 1, 2, 3, 6}},
      {"loc_qyrn_blast",
       "爆破",
       0,
       0,
       "img_icon_misc/img_icon_misc_151",
       -1,
       "BlastPreset",
       {0, 1, 2, 3, 7, 17}},
      {"loc_qyrn_exhaust", "减气", 0, 0, "status/icon_status_70", -1, "StaminaPreset", {0, 1, 2, 3, 8}},
      {"loc_qyrn_ride", "骑乘", 0, 0, "img_icon_item/img_icon_item_270", -1, "RidePriset", {0, 1, 2, 3}},
      {"ActionGuideDataNameText_Wp00_m37629476",
       "抵消",
       0,
       0,
       "img_icon_item/img_icon_item_364",
       -1,
       "ParryPriset",
       {0, 1, 2, 3}},
      {"", "", 67108878, 0, "", -1, "FlashPriset", {0, 1, 2, 3, 5}},
      {"", "", 67108955, 0, "", -1, "EarPriset", {0, 1, 2, 3, 9}},
      {"Gimmick_NAME_30",
       "大型流沙",
       0,
       0,
       "img_icon_item/img_icon_item_344",
       8,
       "SandDigPriset",
       {10, 11, 12}},
      {"", "", 67108881, 0, "", -1, "TrapFallPriset", {13, 14, 15}},
      {"", "", 67108882, 0, "", -1, "TrapParalysePriset", {13, 14, 15}},
      {"Gimmick_NAME_26732",
       "藤蔓陷阱",
       0,
       0,
       "img_icon_item/img_icon_item_331",
       13,
       "TrapIvyPriset",
       {13, 14, 15}},
      {"loc_qyrn_animal_trap",
       "环境生物陷阱",
       0,
       0,
       "img_icon_item/img_icon_item_332",
       -1,
       "TrapParalyseAnimalPriset",
       {13, 14, 15}},
      {"loc_qyrn_otomo_trap",
       "艾路猫设置的陷阱",
       0,
       0,
       "img_icon_item/img_icon_item_216",
       -1,
       "TrapParalyseOtomoPriset",
       {13, 14, 15}},
      {"loc_qyrn_npc_trap",
       "NPC设置的陷阱",
       0,
       0,
       "img_icon_item/img_icon_item_356",
       -1,
       "TrapBoundNPCPriset",
       {13, 14, 15}},
      {"", "", 0, 16777362, "", -1, "SkillStabbingPreset", {0, 1, 2}},
      {"", "", 0, 16777407, "", -1, "SkillRyukiPreset", {0, 1, 2}},
  }};
  return table;
}

// Out-of-range fields get an empty label instead of reading past the table.
MonsterModel::FieldLabel MonsterModel::fieldLabel(int field) {
  return field >= 0 && field < static_cast<int>(kFieldLabels.size())
             ? kFieldLabels[static_cast<std::size_t>(field)]
             : FieldLabel{};
}

// Only the first row of "monsters_badconditions" is consulted. The preset column must hold an
// integer id, which is looked up in "monsters_badcondition_pr".
const DataTDRow* MonsterModel::preset(const DataTDRow& monster, int ailment) {
  if (ailment < 0 || ailment >= kAilmentCount) return nullptr;
  const std::vector<DataTDRow*>& conditions = monsterRelated(monster, "monsters_badconditions");
  if (conditions.empty() || conditions.front() == nullptr) return nullptr;
  const TdValue* cell =
      conditions.front()->getField(ailments()[static_cast<std::size_t>(ailment)].presetColumn);
  const auto* id = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  if (id == nullptr) return nullptr;
  return Cache::getTableRowByIDSafely("monsters_badcondition_pr", *id);
}

int MonsterModel::stars(const DataTDRow* preset) {
  if (preset == nullptr) return -1;
  // A missing or non-integer "level" reads as 0, and levels above 3 are clamped to 3, so the
  // result is -1 only for a null preset.
  return static_cast<int>(std::clamp<std::int64_t>(monsterInt(*preset, "level"), 0, 3));
}

std::vector<MonsterModel::FieldRow> MonsterModel::fieldRows(const DataTDRow* preset, int ailment) {
  std::vector<FieldRow> rows;
  // An invalid ailment index gives no rows. A null preset still gives one row per field, with
  // empty text and 0 bar parts.
  if (ailment < 0 || ailment >= kAilmentCount) return rows;
  // A level above 3 fills the whole bar.
  const int levelParts = preset == nullptr ? 0 : stars(preset) + 1;
  std::size_t position = 0;
  for (int field : ailments()[static_cast<std::size_t>(ailment)].fields) {
    // The colour follows the row's position in the list, not the field number. Position 0 is red
    // and position 4 onward is purple.
    FieldRow row{field, {}, 0, rowColour(position++)};
    if (preset != nullptr) {
      row.text = fieldText(*preset, field);
      // Field 3 (natural decrease) always draws two parts. Other fields draw stars + 1, so level 2
      // fills three of four parts.
      row.barParts = field == 3 ? 2 : levelParts;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::uint32_t MonsterModel::rowColour(std::size_t position) {
  static constexpr std::array<std::uint32_t, 5> colours = {0xE45C69, 0xF8D161, 0xBDD094, 0x749DCD, 0xA17494};
  // Positions past the last colour reuse purple instead of indexing out of range.
  return colours[std::min<std::size_t>(position, colours.size() - 1)];
}

// --- Parts ----------------------------------------------------------------------------------------

std::string MonsterModel::partName(const DataTDRow& part) {
  // A translation keyed by the part row's id wins. Otherwise a part whose break kinds are all the
  // same takes that kind's name, and any other part falls back to "parts_type".
  const std::string key = "loc_qyrn_mon_part_" + std::to_string(monsterRowId(part));
  if (I18nManager::hasKey(key)) return Local::tr(key);
  const std::vector<std::int64_t> kinds = monsterInts(part, "part_break_type");
  if (!kinds.empty() &&
      std::all_of(kinds.begin(), kinds.end(), [&](std::int64_t k) { return k == kinds.front(); }))
    return Local::getMonsterPart(kinds.front());
  return Local::getMonsterPart(monsterInt(part, "parts_type"));
}

MonsterModel::PartCells MonsterModel::partCells(const DataTDRow& part) {
  PartCells cells;
  cells.name = partName(part);
  const std::vector<double> vitals = monsterNumbers(part, "vitals");
  // When "is_enable_parts_vital" is 0, the hp column shows a single "-" even if "vitals" holds
  // values.
  if (monsterInt(part, "is_enable_parts_vital") == 0) {
    cells.hp = {"-"};
  } else {
    for (double v : vitals) cells.hp.push_back(monsterFormat("%2.0f", v));
  }
  cells.extract = monsterInt(part, "rodextract");

  const std::vector<std::int64_t> kinds = monsterInts(part, "part_break_type");
  const std::vector<std::int64_t> counts = monsterInts(part, "part_break_num");
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string count;
    // A break count of 9999 is shown as "∞". A break kind with no matching count gets an empty
    // count text.
    if (i < counts.size()) count = counts[i] == 9999 ? std::string("∞") : std::to_string(counts[i]);
    Local::TrOptions options;
    options.args = FormatArgs{Local::getMonsterPart(kinds[i]), count};
    options.def = "%s %s次";
    cells.breaks.push_back(Local::tr("loc_qyrn_break_parts_pattern", options));
  }

  const std::vector<std::int64_t> executions = monsterInts(part, "part_execute_num");
  const std::vector<double> breakVitals = monsterNumbers(part, "part_break_mp_vital");
  const std::vector<std::int64_t> actions = monsterInts(part, "part_break_mp_action");
  // Makes one line per entry of "part_execute_num". The hp comes from "part_break_mp_vital" when
  // present and from "vitals" otherwise. An index past the hp list yields an empty line so that
  // lines stay aligned with executions.
  for (std::size_t i = 0; i < executions.size(); ++i) {
    // A count of 1 adds no suffix. For example, hp 300 with 2 executions gives "300x2".
    const std::string times = executions[i] == 1 ? std::string() : "x" + std::to_string(executions[i]);
    const std::vector<double>& hp = breakVitals.empty() ? vitals : breakVitals;
    if (i >= hp.size()) {
      cells.breakHp.emplace_back();
      continue;
    }
    std::string line = monsterFormat("%3.0f", hp[i]) + times;
    // Action labels are added only when the break hp list is the source. Action 1 is cut, 2 is
    // blunt, and any other non-zero value shows " ?".
    if (!breakVitals.empty() && i < actions.size() && actions[i] != 0) {
      if (actions[i] == 1) {
        line += " " + Local::tr("RefStatus_0008_001_02", Local::TrOptions{.def = "切断"});
      } else if (actions[i] == 2) {
        line += " " + Local::tr("RefStatus_0008_001_01", Local::TrOptions{.def = "打击"});
      } else {
        line += " ?";
      }
    }
    cells.breakHp.push_back(std::move(line));
  }
  return cells;
}

std::optional<std::array<std::string, 5>> MonsterModel::woundRow(const DataTDRow& part) {
  const std::vector<double> scar = monsterNumbers(part, "scar_vital");
  // A part needs at least four "scar_vital" values with a non-zero fourth one. That fourth value
  // is the "x" count in the second cell, and the first three follow in order.
  if (scar.size() < 4 || scar[3] == 0) return std::nullopt;
  return std::array<std::string, 5>{partName(part), monsterFormat("x%2.0f", scar[3]),
                                    monsterFormat("%2.0f", scar[0]), monsterFormat("%2.0f", scar[1]),
                                    monsterFormat("%2.0f", scar[2])};
}

// The normal group takes every non-null part. The break, wound and weak groups take only parts
// whose matching meat id column is non-zero. Empty groups are removed afterward, so a group's
// index in the result can differ from its place here.
std::vector<MonsterModel::HitzoneGroup> MonsterModel::hitzoneGroups(const std::vector<DataTDRow*>& parts) {
  std::vector<HitzoneGroup> groups = {
      {"loc_qyrn_normal_meat", "普通肉质", {}, "normal_meat_id"},
      {"loc_qyrn_break_meat", "破坏后肉质", {}, "break_meat_id"},
      {"loc_qyrn_scar_meat", "伤口肉质", {}, "scar_meat_id"},
      {"loc_qyrn_weak_meat", "弱点肉质", {}, "weak_meat_id"},
  };
  for (const DataTDRow* part : parts) {
    if (part == nullptr) continue;
    groups[0].parts.push_back(part);
    for (std::size_t g = 1; g < groups.size(); ++g)
      if (monsterInt(*part, groups[g].meatColumn) != 0) groups[g].parts.push_back(part);
  }
  std::erase_if(groups, [](const HitzoneGroup& group) { return group.parts.empty(); });
  return groups;
}

std::array<std::optional<std::int64_t>, 9> MonsterModel::hitzoneValues(const DataTDRow* meats) {
  static constexpr std::array<std::string_view, 9> columns = {"slash",   "blow", "shot",   "fire", "water",
                                                              "thunder", "ice",  "dragon", "stun"};
  std::array<std::optional<std::int64_t>, 9> values{};
  if (meats == nullptr) return values;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const TdValue* cell = meats->getField(columns[c]);
    // A missing or empty cell leaves that column empty, while a present -1 is treated the same way
    // on the next step. A floating value is truncated by monsterInt.
    if (cell == nullptr || std::holds_alternative<std::monostate>(*cell)) continue;
    const std::int64_t value = monsterInt(*meats, columns[c]);
    if (value != -1) values[c] = value;
  }
  return values;
}

MonsterModel::MeatStyle MonsterModel::meatStyle(int column, std::int64_t value) {
  // Columns 0 to 2 (slash, blow, shot) use higher thresholds for the grey and blue bands than the
  // elemental columns. For example, 40 is blue when physical but gold when elemental, and 80 or
  // above is red at weight 900.
  const bool physical = column >= 0 && column <= 2;
  if (physical ? value <= 30 : value < 15) return {0xBBBBBB, 700};
  if (physical ? value < 45 : value < 25) return {0x66CCFF, 700};
  if (value < 60) return {0xFFD700, 700};
  if (value < 80) return {0xFF9933, 700};
  return {0xFF7C7C, 900};
}

// --- Inflicted statuses ---------------------------------------------------------------------------

std::vector<MonsterModel::StatusEntry> MonsterModel::attackStatuses(const DataTDRow& monster) {
  std::vector<StatusEntry> entries;
  // A single set holds both the special-damage codes and the attack-condition values, so each code
  // yields at most one entry per monster.
  std::set<std::int64_t> seen;
  for (const DataTDRow* action : monsterRelated(monster, "monster_actions")) {
    if (action == nullptr) continue;
    const std::int64_t kind = monsterInt(*action, "_DamageTypeFixed");
    if (kind == 3 || kind == 5 || kind == 6) {
      // For example, type 5 at level 1 gives key 51. Only types 3, 5 and 6 form a key.
      const std::int64_t key = kind * 10 + monsterInt(*action, "_DamageLevel");
      if (!seen.insert(key).second) continue;
      // A key without a row is remembered and shows nothing; the attack condition still counts.
      const auto it = std::find_if(kSpecialDamage.begin(), kSpecialDamage.end(),
                                   [&](const StatusTableRow& row) { return row.key == key; });
      if (it != kSpecialDamage.end()) entries.push_back(statusEntryOf(*it));
    }
    const std::int64_t cond = monsterInt(*action, "_AttackCond");
    // A condition already seen is skipped, as is the excluded value. An unknown condition still
    // gets an entry, using its number as both keys and a fixed icon.
    if (cond == kAttackCondNone || !seen.insert(cond).second) continue;
    const auto it = std::find_if(kAttackConditions.begin(), kAttackConditions.end(),
                                 [&](const StatusTableRow& row) { return row.key == cond; });
    if (it != kAttackConditions.end()) {
      entries.push_back(statusEntryOf(*it));
    } else {
      entries.push_back({std::to_string(cond), std::to_string(cond), "img_icon_misc_162"});
    }
  }
  return entries;
}

// --- Materials ------------------------------------------------------------------------------------

std::optional<MonsterModel::Materials> MonsterModel::materials(const DataTDRow& monster, int hunterRank) {
  // The first pass only counts rows with a low-rank item or a high-rank item, to learn which ranks
  // exist. Without either kind, the monster has no materials.
  const std::vector<DataTDRow*>& rewards = monsterRelated(monster, "monster_rewards");
  const auto highItem = [](const DataTDRow& row) {
    const std::vector<std::int64_t> items = monsterInts(row, "item_ids_hr");
    return items.empty() ? std::int64_t{0} : items.front();
  };
  std::size_t low = 0;
  std::size_t high = 0;
  for (const DataTDRow* row : rewards) {
    if (row == nullptr) continue;
    if (monsterInt(*row, "item_id_lr") != 0) ++low;
    if (highItem(*row) != 0) ++high;
  }
  if (low == 0 && high == 0) return std::nullopt;

  Materials out;
  if (low > 0) out.ranks.push_back(0);
  if (high > 0) out.ranks.push_back(1);
  // The requested rank is used when offered. Otherwise the first offered rank is shown, so a
  // low-rank request falls back to 1 for a monster with only high-rank items.
  out.rank = std::find(out.ranks.begin(), out.ranks.end(), hunterRank) != out.ranks.end() ? hunterRank
                                                                                          : out.ranks.front();

  const std::vector<DataTDRow*>& partBreaks = monsterRelated(monster, "monster_partbreak_rewards");
  std::optional<std::int64_t> source;
  std::optional<MaterialSection> pending;
  for (const DataTDRow* row : rewards) {
    if (row == nullptr) continue;
    const std::int64_t rowSource = monsterInt(*row, "source_id");
    // Source 10 never starts a section, so its rows join whichever section is open. The heading is
    // held in pending until a row with an item arrives, which drops sections that end up empty.
    // For example, sources 10, 1, 10, 7 give an unheaded section of 10, then section 1 holding two
    // rows, then section 7.
    if (rowSource != 10 && rowSource != source) {
      source = rowSource;
      pending = MaterialSection{rowSource, true, {}};
    }
    MaterialRow material{monsterRowId(*row), 0, 0, 0, {}};
    // Low rank reads single values. High rank takes the first element of each list, and a missing
    // list counts as 0.
    if (out.rank == 0) {
      material.itemId = monsterInt(*row, "item_id_lr");
      material.count = monsterInt(*row, "_RewardNumStory");
      material.chance = monsterInt(*row, "_probabilityStory");
    } else {
      material.itemId = highItem(*row);
      const std::vector<std::int64_t> counts = monsterInts(*row, "_RewardNumEx");
      const std::vector<std::int64_t> chances = monsterInts(*row, "_probabilityEx");
      material.count = counts.empty() ? 0 : counts.front();
      material.chance = chances.empty() ? 0 : chances.front();
    }
    if (material.itemId == 0) continue;
    // This tests the open section's source, not the row's own, so source-10 rows inside a source-7
    // section also get a part suffix. The part comes from the first part-break reward whose
    // "RewardTableIndex" matches "_partsIndex".
    if (source == 7) {
      const std::int64_t index = monsterInt(*row, "_partsIndex");
      const auto it = std::find_if(partBreaks.begin(), partBreaks.end(), [&](const DataTDRow* p) {
        return p != nullptr && monsterInt(*p, "RewardTableIndex") == index;
      });
      if (it != partBreaks.end())
        material.suffix = " [" + Local::getMonsterPart(monsterInt(**it, "PartsType")) + "]";
    }
    if (pending) {
      out.sections.push_back(std::move(*pending));
      pending.reset();
    }
    // Rows of source 10 before any heading have no section of their own: open one for them.
    if (out.sections.empty()) out.sections.push_back({rowSource, false, {}});
    out.sections.back().rows.push_back(std::move(material));
  }
  return out;
}
