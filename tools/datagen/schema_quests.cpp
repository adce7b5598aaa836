// Missions, quests, layouts, rates, rewards, hunter rank, NPC missions.
#include <algorithm>

#include "schema.h"

namespace {

// Each name becomes one Double column of quest_difficulty_rates, in this order after id. Every
// value is an integer from rng.range(80, 260) divided by 100, so a draw of 137 stores 1.37.
const char* const kDifficultyFactors[] = {"_Health",
                                          "_Attack",
                                          "_PartsVital",
                                          "_Poison_AddAndMaxLimit",
                                          "_Paralyze_AddAndMaxLimit",
                                          "_Sleep_AddAndMaxLimit",
                                          "_Stun_AddAndMaxLimit",
                                          "_Exhaust_AddAndMaxLimit",
                                          "_Explosion_AddAndMaxLimit",
                                          "_Ride_AddAndMaxLimit",
                                          "_SkillStabbing_AddAndMaxLimit",
                                          "_SkillRyuki_AddAndMaxLimit",
                                          "_ScarNormalAndTear"};

// Each name becomes one DoubleList column of quest_multi_rates. This list has 11 names against 13
// in kDifficultyFactors, so entries are not paired with that list by position.
const char* const kMultiRates[] = {"_MultiRateTbl_Health",
                                   "_MultiRateTbl_Attack",
                                   "_MultiRateTbl_PartsVital",
                                   "_MultiRateTbl_BadConditionAddLimit",
                                   "_MultiRateTbl_ParalyzeAddLimit",
                                   "_MultiRateTbl_StunAddLimit",
                                   "_MultiRateTbl_ExhaustAddLimit",
                                   "_MultiRateTbl_RideAddLimit",
                                   "_MultiRateTbl_SkillStabbingAddLimit",
                                   "_MultiRateTbl_SkillRyukiAddLimit",
                                   "_MultiRateTbl_ScarNormalAndTear"};

// One quests_rewards row, mapping a mission id to a common reward table id. The extra row with id
// 0 reuses the same shape.
struct RewardLink {
  std::int64_t id;
  std::int64_t table;
};

// One hunterrank row: a running id, the 1-based cap flag (band index plus one) and the rank value
// sampled from that band.
struct RankRow {
  std::int64_t id;
  int flag;
  int rank;
};

// Six cap flags; the last one has a single rank.
std::vector<RankRow> rankRows() {
  std::vector<RankRow> rows;
  // Inclusive rank bands, one per cap flag, so flag 1 covers 1..9 and flag 6 covers only 999.
  const int bands[][2] = {{1, 9}, {10, 29}, {30, 49}, {50, 99}, {100, 998}, {999, 999}};
  // Ids run on across bands rather than restarting, so every row of the table has a distinct id
  // counting up from 1.
  std::int64_t id = 1;
  for (int f = 0; f < 6; ++f) {
    const int lo = bands[f][0], hi = bands[f][1];
    // Samples about nine ranks per band; the upper bound is emitted only when the step lands on
    // it. {1,9} gives step 1 and all of 1..9. {10,29} gives step 19/8 = 2, so 10, 12, …, 28.
    // {100,998} gives step 112, so 100, 212, …, 996. For {999,999} the max keeps the step at 1
    // instead of 0, which yields exactly one row and avoids an endless loop.
    const int step = std::max(1, (hi - lo) / 8);
    for (int r = lo; r <= hi; r += step) rows.push_back({id++, f + 1, r});
  }
  return rows;
}

}  // namespace

// Appends each quest-related table definition to out in a fixed order. Each definition pairs a
// table name, a function that pulls rows from World, and columns that map a row to a typed value.
// Columns that take ColCtx& c draw random values from c.rng, and some read other World lists
// through c.w.
void addQuestTables(std::vector<TableDef>& out) {
  // udid repeats id. _QuestEndObjectiveID is a random draw from 1..9999 that depends on no field
  // of the mission.
  out.push_back(defineTable<Mission>(
      "missions", [](const World& w) { return w.missions; },
      {
          {"id", ColType::Int, [](const Mission& m, ColCtx&) { return I(m.id); }},
          {"udid", ColType::Int, [](const Mission& m, ColCtx&) { return I(m.id); }},
          {"bosszako_ids", ColType::IntList, [](const Mission& m, ColCtx&) { return L(m.bosszako); }},
          {"open_mission_ids", ColType::IntList, [](const Mission& m, ColCtx&) { return L(m.opens); }},
          {"while_mission_id", ColType::Int, [](const Mission& m, ColCtx&) { return I(m.whileMission); }},
          {"_QuestEndObjectiveID", ColType::Int,
           [](const Mission&, ColCtx& c) { return I(c.rng.range(1, 9999)); }},
      }));
  // Several quest columns scale with q.level. For level 3, _OrderCondition_OrderHR is 3*10-9 = 21,
  // and level 1 gives 1. A _RemMoney draw of 5 gives 3*5*100 = 1500. Message columns are text ids
  // built from the quest id with TITLE, CLIENT, DETAIL or FAIL.
  out.push_back(defineTable<Quest>(
      "quests", [](const World& w) { return w.quests; },
      {
          {"id", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.id); }},
          {"udid", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.id); }},
          {"premission_id", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.premission); }},
          {"_QuestType", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.type); }},
          {"_QuestSource", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.source); }},
          {"_QuestLv", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.level); }},
          {"_QuestLife", ColType::Int, [](const Quest&, ColCtx& c) { return I(c.rng.range(2, 5)); }},
          {"_TimeLimit", ColType::Int,
           [](const Quest&, ColCtx& c) {
             // The time limit is one of exactly these three values, unlike _QuestLife, which is
             // drawn from a range.
             return I(c.rng.pick({20, 30, 50}));
           }},
          {"_Stage", ColType::Int, [](const Quest& q, ColCtx&) { return I(q.stage); }},
          {"_OrderCondition_MaxPlayerNum", ColType::Int,
           [](const Quest&, ColCtx& c) { return I(c.rng.range(1, 4)); }},
          {"_OrderCondition_OrderHR", ColType::Int,
           [](const Quest& q, ColCtx&) { return I(q.level * 10 - 9); }},
          {"_RemMoney", ColType::Int,
           [](const Quest& q, ColCtx& c) { return I(q.level * c.rng.range(5, 20) * 100); }},
          {"_AddPoint", ColType::Int,
           [](const Quest& q, ColCtx& c) { return I(q.level * c.rng.range(1, 9) * 10); }},
          {"_HRPoint", ColType::Int,
           [](const Quest& q, ColCtx& c) { return I(q.level * c.rng.range(10, 90)); }},
          {"_QuestMsg_TitleMsg", ColType::Str,
           [](const Quest& q, ColCtx&) { return S(textId("Quest", "TITLE", q.id)); }},
          {"_QuestMsg_ClientNameMsg", ColType::Str,
           [](const Quest& q, ColCtx&) { return S(textId("Quest", "CLIENT", q.id)); }},
          {"_QuestMsg_DetailMsg", ColType::Str,
           [](const Quest& q, ColCtx&) { return S(textId("Quest", "DETAIL", q.id)); }},
          {"_QuestMsg_FailConditionMsg_Other", ColType::Str,
           [](const Quest& q, ColCtx&) { return S(textId("Quest", "FAIL", q.id)); }},
          {"_ClearCondition_TargetType", ColType::Int,
           [](const Quest& q, ColCtx&) { return I(q.targetType); }},
          {"_ClearCondition_TargetInfoArray_TargetIDValue", ColType::IntList,
           [](const Quest& q, ColCtx&) { return L(q.targetEnum); }},
          {"_ClearCondition_TargetInfoArray_TargetValue", ColType::IntList,
           [](const Quest& q, ColCtx&) { return L(q.targetValue); }},
          {"_ClearCondition_TargetInfoArray_RoleID", ColType::IntList,
           [](const Quest& q, ColCtx&) { return L(q.targetRole); }},
          {"_ClearCondition_TargetInfoArray_LegendaryID", ColType::IntList,
           [](const Quest& q, ColCtx&) { return L(q.targetLegendary); }},
          {"_ClearCondition_TargetInfoArray_EmTargetID", ColType::IntList,
           [](const Quest& q, ColCtx&) { return L(q.targetEm); }},
      }));
  // id comes from l.group rather than from a per-row number, so layout rows of one group share an
  // id.
  out.push_back(defineTable<LayoutRow>(
      "quest_bosszako_layout", [](const World& w) { return w.layouts; },
      {
          {"id", ColType::Int, [](const LayoutRow& l, ColCtx&) { return I(l.group); }},
          {"_StoryTargetID", ColType::Int, [](const LayoutRow& l, ColCtx&) { return I(l.storyTarget); }},
          {"_FixedSize", ColType::Int, [](const LayoutRow& l, ColCtx&) { return I(l.fixedSize); }},
          {"difficulty_id", ColType::Int, [](const LayoutRow& l, ColCtx&) { return I(l.difficulty); }},
      }));

  // The difficulty columns are assembled step by step: id first, then one column per
  // kDifficultyFactors name, then the two vital-rate columns, and mutl_id last. That order is the
  // table's column order.
  std::vector<Col<Idx>> difficultyCols = {
      {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }}};
  for (const char* name : kDifficultyFactors)
    difficultyCols.push_back({name, ColType::Double, [](const Idx&, ColCtx& c) {
                                // The integer draw is converted to double before the division so
                                // the result keeps its fraction; 80 gives 0.8 and 260 gives 2.6.
                                return D(static_cast<double>(c.rng.range(80, 260)) / 100);
                              }});
  difficultyCols.push_back({"_DyingHpVitalRate", ColType::Double, [](const Idx&, ColCtx& c) {
                              // Unlike the factor columns, this value is not divided by 100. It
                              // stays a whole number between 15 and 30, stored as a double.
                              return D(static_cast<double>(c.rng.range(15, 30)));
                            }});
  difficultyCols.push_back({"_CaptureHpVitalRate", ColType::Double, [](const Idx&, ColCtx& c) {
                              return D(static_cast<double>(c.rng.range(20, 35)));
                            }});
  difficultyCols.push_back(
      {"mutl_id", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.pick(c.w.multiRateIds)); }});
  // There is one row per entry of w.difficultyIds. Row ids come from indexRows positions, not from
  // the values inside difficultyIds.
  out.push_back(defineTable<Idx>(
      "quest_difficulty_rates",
      [](const World& w) { return indexRows(static_cast<int>(w.difficultyIds.size())); },
      std::move(difficultyCols)));

  // Mirrors the difficulty columns: id first, then one list column per kMultiRates name.
  std::vector<Col<Idx>> multiCols = {{"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }}};
  for (const char* name : kMultiRates)
    multiCols.push_back({name, ColType::DoubleList, [](const Idx& r, ColCtx& c) {
                           // Factors for 2, 3, 4, 5 hunters; values such as 1.15 and 1.125 test rounding.
                           static const double steps[] = {1.1, 1.125, 1.15, 1.2, 1.25, 1.3, 1.35, 1.5};
                           // Four factors per list. The first is always 1.0, and each later one is
                           // a picked step plus 0.1 for each position past the second. Picks of
                           // 1.2, 1.125 and 1.5 give {1.0, 1.2, 1.225, 1.7}. The k == 0 branch is
                           // chosen before k - 1 is evaluated, so the unsigned subtraction never
                           // wraps.
                           RealList v(4);
                           for (std::size_t k = 0; k < 4; ++k)
                             v[k] = k == 0 ? 1.0 : c.rng.pick(steps) + 0.1 * (k - 1);
                           // The first row is overwritten with a fixed list that starts at 1.125
                           // instead of 1.0. Its random picks have already been drawn, so the rng
                           // still advances as for every other row.
                           if (r.i == 0) v = {1.125, 1.15, 1.3, 1.5};
                           return LD(v);
                         }});
  // There is one row per entry of w.multiRateIds, matching the ids that mutl_id picks from.
  out.push_back(defineTable<Idx>(
      "quest_multi_rates", [](const World& w) { return indexRows(static_cast<int>(w.multiRateIds.size())); },
      std::move(multiCols)));

  // Rows are built in the row source with their own rng, and the two columns only copy fields.
  out.push_back(defineTable<RewardLink>(
      "quests_rewards",
      [](const World& w) {
        // Every quest and some NPC missions hand out a common reward table; one row with id 0.
        std::vector<RewardLink> rows;
        // A generator seeded from the table name, so the choice of rows does not depend on c.rng
        // or on the order in which columns are drawn.
        Rng rng = w.rng("quests_rewards");
        for (const auto& m : w.missions)
          if (m.isQuest || rng.chance(0.3))
            rows.push_back({m.id, rng.chance(0.1) ? 0 : rng.pick(w.commonRewardTables)});
        // Places the id-0 row in the middle: with 7 rows it goes to index 3, and with none it
        // becomes the only row. front() expects commonRewardTables to hold at least one table.
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2),
                    {0, w.commonRewardTables.front()});
        return rows;
      },
      {
          {"id", ColType::Int, [](const RewardLink& r, ColCtx&) { return I(r.id); }},
          {"_commonRewardTableId", ColType::Int, [](const RewardLink& r, ColCtx&) { return I(r.table); }},
      }));
  // Three item rows per reward table. r.i / 3 maps rows 0–2 to the first table and rows 3–5 to the
  // second. _probability is a draw of 1..20 times 5, so a draw of 7 gives 35.
  out.push_back(defineTable<Idx>(
      "common_rewards_data",
      [](const World& w) { return indexRows(static_cast<int>(w.commonRewardTables.size() * 3)); },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"_tableId", ColType::Int,
           [](const Idx& r, ColCtx& c) { return I(c.w.commonRewardTables[r.i / 3]); }},
          {"item_id", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.pick(c.w.materialItems())); }},
          {"_num", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 3)); }},
          {"_probability", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 20) * 5); }},
      }));

  // The rows come from rankRows alone and ignore World, so this table is the same on every run.
  out.push_back(defineTable<RankRow>(
      "hunterrank", [](const World&) { return rankRows(); },
      {
          {"id", ColType::Int, [](const RankRow& r, ColCtx&) { return I(r.id); }},
          {"_CapFlag", ColType::Int, [](const RankRow& r, ColCtx&) { return I(r.flag); }},
          {"_Rank", ColType::Int, [](const RankRow& r, ColCtx&) { return I(r.rank); }},
      }));
  // Six rows, one per cap flag. _FlagType r.i + 1 yields 1..6, the same numbering as
  // RankRow::flag.
  out.push_back(
      defineTable<Idx>("hr_cap", [](const World&) { return indexRows(6); },
                       {
                           {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
                           {"_FlagType", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.i + 1); }},
                           {"clear_quest_ids", ColType::IntList,
                            [](const Idx&, ColCtx& c) {
                              // The list holds 0 to 2 quest ids and may be empty. Ids are picked
                              // independently, so the same quest can appear twice.
                              IntList v(static_cast<std::size_t>(c.rng.range(0, 2)));
                              for (auto& x : v) x = c.w.quests[c.rng.index(c.w.quests.size())].id;
                              return L(v);
                            }},
                           {"clear_mission_ids", ColType::IntList,
                            [](const Idx&, ColCtx& c) {
                              IntList v(static_cast<std::size_t>(c.rng.range(0, 2)));
                              // Missions are picked by position and translated through
                              // w.missionId, rather than by reading a mission's id field.
                              for (auto& x : v) x = c.w.missionId(c.rng.index(c.w.missions.size()));
                              return L(v);
                            }},
                       }));

  // Activity name and flavor text ids both derive from the activity id, using the NAME and EXP
  // kinds.
  out.push_back(defineTable<Activity>(
      "activities", [](const World& w) { return w.activities; },
      {
          {"id", ColType::Int, [](const Activity& a, ColCtx&) { return I(a.id); }},
          {"_IsSideMission", ColType::Int, [](const Activity& a, ColCtx&) { return I(a.side); }},
          {"_ParentChapterId", ColType::Int, [](const Activity& a, ColCtx&) { return I(a.parentChapter); }},
          {"_ChildChapterId", ColType::Int, [](const Activity& a, ColCtx&) { return I(a.childChapter); }},
          {"_MissionTextID", ColType::Str,
           [](const Activity& a, ColCtx&) { return S(textId("Activity", "NAME", a.id)); }},
          {"_FlavorTextId", ColType::Str,
           [](const Activity& a, ColCtx&) { return S(textId("Activity", "EXP", a.id)); }},
      }));
  // Each objective row carries its activity and mission ids as plain references.
  out.push_back(defineTable<Objective>(
      "activities_objectives", [](const World& w) { return w.objectives; },
      {
          {"id", ColType::Int, [](const Objective& o, ColCtx&) { return I(o.id); }},
          {"activity_id", ColType::Int, [](const Objective& o, ColCtx&) { return I(o.activity); }},
          {"mission_id", ColType::Int, [](const Objective& o, ColCtx&) { return I(o.mission); }},
          {"_AchievedObjectiveList_AchievedObjectiveGuide", ColType::StrList,
           [](const Objective& o, ColCtx&) {
             TextList v;
             // Guide text ids are o.id * 10 + g. Objective 7 with three guides gets 70, 71 and 72,
             // and _MissionObjectiveID below is 70, the same base.
             for (int g = 0; g < o.guides; ++g) v.push_back(textId("Objective", "EXP", o.id * 10 + g));
             return LS(v);
           }},
          {"_MissionObjectiveID", ColType::Int, [](const Objective& o, ColCtx&) { return I(o.id * 10); }},
          {"udid", ColType::Int, [](const Objective& o, ColCtx&) { return I(o.id); }},
      }));
}
