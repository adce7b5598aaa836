// Monsters, their texts, parts, hitzones, actions, ailment presets and rewards.
#include "gamedata_ids.h"
#include "schema.h"

namespace {

// Hitzone values cluster on the band edges the pages colour by (30, 44/45, 59/60, 80 for damage;
// 14/15, 24/25 for elements).
std::int64_t hitzone(ColCtx& c, bool element) {
  // One value in twenty is -1 before any band is picked. Otherwise the value comes from the
  // elemental or the physical set.
  if (c.rng.chance(0.05)) return -1;
  static const int physical[] = {20, 25, 30, 35, 44, 45, 50, 59, 60, 70, 80, 90};
  static const int elemental[] = {0, 5, 10, 14, 15, 20, 24, 25, 30};
  return element ? c.rng.pick(elemental) : c.rng.pick(physical);
}

// The lambda captures element by value, so each column keeps its own set. The seven element
// columns, stun included, use the elemental set.
Col<Meat> meatCol(const char* name, bool element) {
  return {name, ColType::Int, [element](const Meat&, ColCtx& c) { return I(hitzone(c, element)); }};
}

// Makes n draws from range(lo, hi) and multiplies each by ten, so lo 20 and hi 120 give values
// from 200 to 1200.
RealList reals(ColCtx& c, std::size_t n, int lo, int hi) {
  RealList v(n);
  for (auto& x : v) x = static_cast<double>(c.rng.range(lo, hi)) * 10;
  return v;
}

// There are nineteen names, and each becomes an output column as written, so any change in
// spelling changes the emitted column names.
const char* const kPresetColumns[] = {"PoisonPriset",
                                      "StunPriset",
                                      "ParalyzePriset",
                                      "SleepPriset",
                                      "BlastPreset",
                                      "StaminaPreset",
                                      "RidePriset",
                                      "ParryPriset",
                                      "FlashPriset",
                                      "EarPriset",
                                      "SandDigPriset",
                                      "TrapFallPriset",
                                      "TrapParalysePriset",
                                      "TrapIvyPriset",
                                      "TrapParalyseAnimalPriset",
                                      "TrapParalyseOtomoPriset",
                                      "TrapBoundNPCPriset",
                                      "SkillStabbingPreset",
                                      "SkillRyukiPreset"};

// Each of the sixteen names becomes a Double column in the preset table. Only "_IntervalSec" gets
// a different lower bound.
const char* const kPresetReals[] = {"_DefaultLimit",
                                    "_AddLimit",
                                    "_AccumulationMax",
                                    "_AccumulationDecreaseValue",
                                    "_AccumulationDecreaseValueSec",
                                    "_ActiveSec",
                                    "_Damage",
                                    "_DamageEx",
                                    "_IntervalSec",
                                    "_SutaminaDecreaseValue",
                                    "_DefaultValue",
                                    "_AddValue",
                                    "_MaxValue",
                                    "_DefaultTime",
                                    "_SubTime",
                                    "_MinTime"};

// Each entry gives the column name, the text kind and the text part passed to textId for that
// column.
const char* const kEnemyTextColumns[12][3] = {{"_EnemyName", "Enemy", "NAME"},
                                              {"_EnemyLegendaryName", "EnemyLegend", "NAME"},
                                              {"_EnemyLegendaryKingName", "EnemyKing", "NAME"},
                                              {"_EnemyFrenzyName", "EnemyFrenzy", "NAME"},
                                              {"_EnemyExp", "Enemy", "EXP"},
                                              {"_EnemyFeatures", "EnemyFeat", "EXP"},
                                              {"_EnemyTips", "EnemyTips", "EXP"},
                                              {"_Memo", "EnemyMemo", "EXP"},
                                              {"_FirstCapture", "EnemyFirst", "EXP"},
                                              {"_EnemyExtraName", "EnemyExtra", "NAME"},
                                              {"_EnemyBossExp", "EnemyBoss", "EXP"},
                                              {"_JpEnemyName", "EnemyJp", "NAME"}};

}  // namespace

// Appends the monster tables: monsters, enemy texts, parts, meats, actions, ailment columns,
// presets, rewards, then part-break rewards.
void addMonsterTables(std::vector<TableDef>& out) {
  // Every cell here comes from the Monster fields, with no rng draws.
  out.push_back(defineTable<Monster>(
      "monsters", [](const World& w) { return w.monsters; },
      {
          {"id", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.id); }},
          // The list sorts by the second cell.
          {"full_name_udid", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.enumId); }},
          {"icon_name", ColType::Str, [](const Monster& m, ColCtx&) { return S(m.icon); }},
          {"base_hp", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.baseHp); }},
          {"full_name_id", ColType::Str, [](const Monster& m, ColCtx&) { return S(m.fullNameId); }},
          {"dlc", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.dlc); }},
      }));

  // id and udid both hold the monster id.
  std::vector<Col<Monster>> enemyCols = {
      {"id", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.id); }},
      {"udid", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.id); }},
      {"_Species", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.species); }},
  };
  // Each text column's lambda captures its own kind and part as strings. The columns follow the
  // order of kEnemyTextColumns.
  for (const auto& col : kEnemyTextColumns) {
    const std::string kind = col[1], part = col[2];
    enemyCols.push_back({col[0], ColType::Str,
                         [kind, part](const Monster& m, ColCtx&) { return S(textId(kind, part, m.id)); }});
  }
  out.push_back(defineTable<Monster>(
      "enemydata", [](const World& w) { return w.monsters; }, std::move(enemyCols)));

  // Part ids drive the list lengths. id % 3 sets the break types and counts, and id % 4 and id % 2
  // set the mp lists.
  out.push_back(defineTable<MonsterPart>(
      "monster_parts", [](const World& w) { return w.monsterParts; },
      {
          {"id", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.id); }},
          {"monster_id", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.monster); }},
          {"parts_type", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.partsType); }},
          {"is_enable_parts_vital", ColType::Int,
           [](const MonsterPart&, ColCtx& c) { return I(c.rng.chance(0.8)); }},
          {"vitals", ColType::DoubleList,
           [](const MonsterPart&, ColCtx& c) { return LD(reals(c, c.rng.range(1, 3), 20, 120)); }},
          {"rodextract", ColType::Int, [](const MonsterPart&, ColCtx& c) { return I(c.rng.range(0, 4)); }},
          {"part_break_type", ColType::IntList,
           [](const MonsterPart& p, ColCtx&) {
             // id % 3 gives no break type for 0, [1] for 1, and [1, 2] for 2.
             return L(p.id % 3 == 0 ? IntList{} : p.id % 3 == 1 ? IntList{1} : IntList{1, 2});
           }},
          {"part_break_num", ColType::IntList,
           [](const MonsterPart& p, ColCtx& c) {
             // The count list uses the same id % 3 length, so each break type has one count. A
             // count is 9999 with chance 0.15, and otherwise from 1 to 3.
             IntList v(p.id % 3);
             for (auto& x : v) x = c.rng.chance(0.15) ? 9999 : c.rng.range(1, 3);
             return L(v);
           }},
          {"part_execute_num", ColType::IntList,
           [](const MonsterPart& p, ColCtx& c) { return L(IntList(p.id % 2 + 1, c.rng.range(1, 2))); }},
          {"part_break_mp_vital", ColType::DoubleList,
           [](const MonsterPart& p, ColCtx& c) {
             // The list is empty when id % 4 is 0, and otherwise has 1 or 2 entries by parity. Id
             // 6 gives one entry and id 8 gives none.
             return LD(p.id % 4 == 0 ? RealList{} : reals(c, p.id % 2 + 1, 10, 60));
           }},
          {"part_break_mp_action", ColType::IntList,
           [](const MonsterPart& p, ColCtx& c) {
             // The same length rule as part_break_mp_vital keeps the two mp lists the same size.
             IntList v(p.id % 4 == 0 ? 0 : p.id % 2 + 1);
             for (auto& x : v) x = c.rng.range(0, 2);
             return L(v);
           }},
          {"scar_vital", ColType::DoubleList,
           [](const MonsterPart& p, ColCtx& c) {
             // The list is empty when id % 3 is 2, and otherwise holds four values from 50 to 400.
             return LD(p.id % 3 == 2 ? RealList{} : reals(c, 4, 5, 40));
           }},
          {"normal_meat_id", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.meats[0]); }},
          {"break_meat_id", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.meats[1]); }},
          {"scar_meat_id", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.meats[2]); }},
          {"weak_meat_id", ColType::Int, [](const MonsterPart& p, ColCtx&) { return I(p.meats[3]); }},
      }));

  // There is one row per Meat. The three physical columns draw from the physical set and the seven
  // others from the elemental set.
  out.push_back(
      defineTable<Meat>("monster_meats", [](const World& w) { return w.meats; },
                        {
                            {"id", ColType::Int, [](const Meat& m, ColCtx&) { return I(m.id); }},
                            {"monster_id", ColType::Int, [](const Meat& m, ColCtx&) { return I(m.monster); }},
                            meatCol("slash", false),
                            meatCol("blow", false),
                            meatCol("shot", false),
                            meatCol("fire", true),
                            meatCol("water", true),
                            meatCol("thunder", true),
                            meatCol("ice", true),
                            meatCol("dragon", true),
                            meatCol("stun", true),
                        }));

  out.push_back(defineTable<Idx>(
      "monster_actions",
      [](const World& w) {
        // There are six action rows for each monster with sizeClass 0, and two for every other
        // monster.
        int n = 0;
        for (const auto& m : w.monsters) n += m.sizeClass == 0 ? 6 : 2;
        return indexRows(n);
      },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"monster_id", ColType::Int,
           [](const Idx& r, ColCtx& c) {
             // Rows of one monster stay together.
             int k = r.i;
             // Subtracts each monster's block size until the position falls inside one. With size
             // classes 0 then 1, rows 0-5 go to the first monster and rows 6-7 to the second.
             for (const auto& m : c.w.monsters) {
               const int n = m.sizeClass == 0 ? 6 : 2;
               if (k < n) return I(m.id);
               k -= n;
             }
             // Reached only when the position lies past every block. It needs monsters to be
             // non-empty.
             return I(c.w.monsters.back().id);
           }},
          // Damage kind and level give only the keys 30, 32, 50, 51, 60, 62, 63 (or none).
          {"_DamageTypeFixed", ColType::Int,
           [](const Idx& r, ColCtx&) {
             // The kind cycles every seven rows: 0, 3, 5, 6, 3, 5, 6.
             static const int kinds[] = {0, 3, 5, 6, 3, 5, 6};
             return I(kinds[r.i % 7]);
           }},
          {"_DamageLevel", ColType::Int,
           [](const Idx& r, ColCtx&) {
             static const int levels[] = {0, 0, 0, 0, 2, 1, 2};
             // Rows with r.i % 7 == 6 take level 3 in the third seven of every twenty-one rows.
             // Row 20 gives kind 6, level 3, while row 6 gives kind 6, level 2.
             return I(r.i % 21 >= 14 && r.i % 7 == 6 ? 3 : levels[r.i % 7]);
           }},
          {"_AttackCond", ColType::Int,
           [](const Idx& r, ColCtx&) { return I(kAttackConds[r.i % std::size(kAttackConds)]); }},
      }));

  // id is the output row position plus one, not the monster id. mon_id carries the monster id.
  std::vector<Col<Monster>> badCols = {
      {"id", ColType::Int,
       [](const Monster& m, ColCtx& c) { return I(static_cast<std::int64_t>(c.row) + 1); }},
      {"mon_id", ColType::Int, [](const Monster& m, ColCtx&) { return I(m.id); }},
  };
  for (const char* name : kPresetColumns)
    badCols.push_back({name, ColType::Int, [](const Monster&, ColCtx& c) {
                         // Each of the nineteen columns draws on its own: 0 with chance 0.1,
                         // otherwise any preset id. This needs badconditionPresets to be
                         // non-empty.
                         return I(c.rng.chance(0.1) ? 0 : c.rng.pick(c.w.badconditionPresets));
                       }});
  out.push_back(defineTable<Monster>(
      "monsters_badconditions", [](const World& w) { return w.monsters; }, std::move(badCols)));

  std::vector<Col<Idx>> presetCols = {
      {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
      {"level", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(0, 3)); }},
      {"_MaxCount", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 10)); }},
      {"custom_value", ColType::Str,
       [](const Idx& r, ColCtx&) {
         // Position % 4 of 0 gives an empty string; 1, 2 and 3 give "v1", "v2" and "v3".
         return S(r.i % 4 == 0 ? std::string() : std::string(1, 'v').append(std::to_string(r.i % 4)));
       }},
      {"_ResistTable_EffectTime", ColType::DoubleList,
       [](const Idx&, ColCtx& c) {
         // The list holds 1 to 4 values in tenths, from 1.0 to 20.0.
         RealList v(static_cast<std::size_t>(c.rng.range(1, 4)));
         for (auto& x : v) x = static_cast<double>(c.rng.range(10, 200)) / 10;
         return LD(v);
       }},
  };
  for (const char* name : kPresetReals) {
    // The values are quarters from 0 to 100. The interval column starts its draw at 1, so its
    // smallest value is 0.25.
    const bool interval = std::string(name) == "_IntervalSec";
    presetCols.push_back({name, ColType::Double, [interval](const Idx&, ColCtx& c) {
                            // The interval divides: never 0.
                            return D(static_cast<double>(c.rng.range(interval ? 1 : 0, 400)) / 4);
                          }});
  }
  // There is one preset row per entry in badconditionPresets.
  out.push_back(defineTable<Idx>(
      "monsters_badcondition_pr",
      [](const World& w) { return indexRows(static_cast<int>(w.badconditionPresets.size())); },
      std::move(presetCols)));

  // The story count and probability are 0 when itemLr is 0. Otherwise the probability is a
  // multiple of five from 5 to 100.
  out.push_back(defineTable<RewardRow>(
      "monster_rewards", [](const World& w) { return w.rewards; },
      {
          {"id", ColType::Int, [](const RewardRow& r, ColCtx&) { return I(r.id); }},
          {"mon_id", ColType::Int, [](const RewardRow& r, ColCtx&) { return I(r.monster); }},
          {"source_id", ColType::Int, [](const RewardRow& r, ColCtx&) { return I(r.source); }},
          {"item_id_lr", ColType::Int, [](const RewardRow& r, ColCtx&) { return I(r.itemLr); }},
          {"_RewardNumStory", ColType::Int,
           [](const RewardRow& r, ColCtx& c) { return I(r.itemLr ? c.rng.range(1, 3) : 0); }},
          {"_probabilityStory", ColType::Int,
           [](const RewardRow& r, ColCtx& c) { return I(r.itemLr ? c.rng.range(1, 20) * 5 : 0); }},
          {"item_ids_hr", ColType::IntList, [](const RewardRow& r, ColCtx&) { return L(r.itemsHr); }},
          {"_RewardNumEx", ColType::IntList,
           [](const RewardRow& r, ColCtx& c) {
             // The list matches itemsHr in length. A slot with item 0 gets a count of 0 without
             // drawing.
             IntList v(r.itemsHr.size());
             for (std::size_t i = 0; i < v.size(); ++i) v[i] = r.itemsHr[i] ? c.rng.range(1, 3) : 0;
             return L(v);
           }},
          {"_probabilityEx", ColType::IntList,
           [](const RewardRow& r, ColCtx& c) {
             // The same rule applies: empty item slots get probability 0, and filled ones get a
             // multiple of five from 5 to 100.
             IntList v(r.itemsHr.size());
             for (std::size_t i = 0; i < v.size(); ++i) v[i] = r.itemsHr[i] ? c.rng.range(1, 20) * 5 : 0;
             return L(v);
           }},
          {"_partsIndex", ColType::Int, [](const RewardRow& r, ColCtx&) { return I(r.partsIndex); }},
      }));
  // Table index and parts type are copied from each PartBreakReward, and no cell here draws from
  // the rng.
  out.push_back(defineTable<PartBreakReward>(
      "monster_partbreak_rewards", [](const World& w) { return w.partBreakRewards; },
      {
          {"id", ColType::Int, [](const PartBreakReward& r, ColCtx&) { return I(r.id); }},
          // Holds the monster's id: the relation links this column to the monsters.
          {"monster_part_id", ColType::Int, [](const PartBreakReward& r, ColCtx&) { return I(r.monster); }},
          {"RewardTableIndex", ColType::Int,
           [](const PartBreakReward& r, ColCtx&) { return I(r.tableIndex); }},
          {"PartsType", ColType::Int, [](const PartBreakReward& r, ColCtx&) { return I(r.partsType); }},
      }));
}
