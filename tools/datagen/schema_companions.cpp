// Companion gear, kinsects, medals, title words and meals.
#include <algorithm>

#include "gamedata_ids.h"
#include "schema.h"

namespace {

// Builds a ten-entry list. The first value is drawn by c.rng.range(lo, lo + step), and each later
// entry adds a fresh c.rng.range(0, step) draw to the one before. For lo 20 and step 8, a start of
// 24 can grow to 24, 27, 27, 33, and so on, so the list never falls as long as range(0, step)
// gives no negative number.
IntList byLevel(ColCtx& c, int lo, int step) {
  IntList v(10);
  std::int64_t x = c.rng.range(lo, lo + step);
  for (auto& e : v) {
    e = x;
    // x is advanced after each entry is written, so the first entry keeps the starting draw. The
    // tenth increment is still drawn and then dropped, which uses up one more rng draw per call.
    x += c.rng.range(0, step);
  }
  return v;
}

// Meal stats: the same six integer columns on village meals, meal kinds and foods.
template <class E>
void statColumns(std::vector<Col<E>>& cols, const char* firstName) {
  // The first column's name is chosen by the caller and draws from range(15, 60). None of these
  // lambdas reads the row, so every value depends only on the rng state when the cell is produced.
  cols.push_back({firstName, ColType::Int, [](const E&, ColCtx& c) { return I(c.rng.range(15, 60)); }});
  // The five stat columns share one captureless lambda and differ only by name. Each draws
  // range(0, 5) times 5, so a draw of 3 gives 15 and every value is a multiple of five.
  for (const char* name : {"_Health", "_Stamina", "_Attack", "_Defence", "_AttrResist"})
    cols.push_back({name, ColType::Int, [](const E&, ColCtx& c) { return I(c.rng.range(0, 5) * 5); }});
}

// `n` different meal skills (fewer when there are not as many).
IntList mealSkillList(ColCtx& c, int n) {
  // Copies the world's meal skill list, shuffles the copy with the cell's rng, and cuts it to n. A
  // shuffle is used instead of repeated picks, which keeps entries distinct as long as the source
  // list holds no duplicates. With 3 skills and n 5, all 3 come back in random order; with no
  // skills the result is empty.
  std::vector<std::int64_t> pool = c.w.mealSkills;
  c.rng.shuffle(pool);
  // The min matters: without it, resize would grow the list with zero entries whenever n exceeds
  // the pool.
  pool.resize(std::min(pool.size(), static_cast<std::size_t>(n)));
  return pool;
}

// The skill at `position` of random table `table`: the rows of one table name different skills.
std::int64_t randomTableSkill(const World& w, std::int64_t table, std::size_t position) {
  // The shuffle uses the generator that w.rng returns for a key built from the table number, not
  // c.rng, and picks by position in the shuffled copy.
  std::vector<std::int64_t> pool = w.mealSkills;
  w.rng("mealskillrandomtable/" + std::to_string(table)).shuffle(pool);
  // The position is taken modulo the pool size, so with 2 meal skills position 2 wraps to index 0.
  // mealSkills must not be empty here.
  return pool[position % pool.size()];
}

// Counts the meal-skill random tables: a quarter of the meal skill count, rounded down, but never
// below 2. For example, 13 skills give 3 tables and 5 skills give 2. The village and food
// _RandomTable columns draw table numbers from 1 up to this count, and mealskillrandomtable makes
// three rows per table.
int randomTables(const World& w) {
  return std::max(2, static_cast<int>(w.mealSkills.size()) / 4);
}

}  // namespace

// Appends the companion tables in a fixed order: otomo weapons, armours, series and recipes;
// kinsects and their recipes; medals; title words; and then the five meal tables.
void addCompanionTables(std::vector<TableDef>& out) {
  // Every stat here except id, index, series and attack type is drawn per cell, so it depends on
  // the rng state, not the gear. Attack type is 0 only for index 1; other indexes alternate by
  // parity, so index 2 takes kOtomoAttackTypes[0] and index 3 takes [1]. _Critical is range(-4, 6)
  // times 5 and can be negative, while _Attribute is 0 half the time.
  out.push_back(defineTable<OtomoGear>(
      "otomoweapondata", [](const World& w) { return w.otomoWeapons; },
      {
          {"id", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(g.id); }},
          {"_Index", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(g.index); }},
          {"_Defense", ColType::Int, [](const OtomoGear&, ColCtx& c) { return I(c.rng.range(0, 20)); }},
          {"_AttackType", ColType::Int,
           [](const OtomoGear& g, ColCtx&) {
             // One row of an unknown attack kind (shown as "?").
             return I(g.index == 1 ? 0 : kOtomoAttackTypes[g.index % 2]);
           }},
          {"_MeleeAttack", ColType::Int, [](const OtomoGear&, ColCtx& c) { return I(c.rng.range(40, 200)); }},
          {"_RangeAttack", ColType::Int, [](const OtomoGear&, ColCtx& c) { return I(c.rng.range(30, 180)); }},
          {"_Attribute", ColType::Int,
           [](const OtomoGear&, ColCtx& c) { return I(c.rng.chance(0.5) ? c.rng.range(1, 9) : 0); }},
          {"_AttributeValue", ColType::Int,
           [](const OtomoGear&, ColCtx& c) { return I(c.rng.range(5, 40)); }},
          {"_Critical", ColType::Int, [](const OtomoGear&, ColCtx& c) { return I(c.rng.range(-4, 6) * 5); }},
          {"rel_series_id", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(g.series); }},
          {"_Name", ColType::Str,
           [](const OtomoGear& g, ColCtx&) { return S(textId("OtomoWp", "NAME", g.id)); }},
          {"_Explain", ColType::Str,
           [](const OtomoGear& g, ColCtx&) { return S(textId("OtomoWp", "EXP", g.id)); }},
      }));
  // _EquipCategory alternates by index parity: index 0 gives 1, and index 1 gives 2. Defense is
  // drawn per cell from 5 to 120.
  out.push_back(defineTable<OtomoGear>(
      "otomoarmordata", [](const World& w) { return w.otomoArmors; },
      {
          {"id", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(g.id); }},
          {"_Index", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(g.index); }},
          {"_Defense", ColType::Int, [](const OtomoGear&, ColCtx& c) { return I(c.rng.range(5, 120)); }},
          {"_AttributeResist", ColType::IntList,
           [](const OtomoGear&, ColCtx& c) {
             // The resistance list always has five entries, each drawn on its own from range(-3,
             // 3), so negative values occur.
             IntList v(5);
             for (auto& x : v) x = c.rng.range(-3, 3);
             return L(v);
           }},
          {"_EquipCategory", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(1 + g.index % 2); }},
          {"rel_series_id", ColType::Int, [](const OtomoGear& g, ColCtx&) { return I(g.series); }},
          {"_Name", ColType::Str,
           [](const OtomoGear& g, ColCtx&) { return S(textId("OtomoAr", "NAME", g.id)); }},
          {"_Explain", ColType::Str,
           [](const OtomoGear& g, ColCtx&) { return S(textId("OtomoAr", "EXP", g.id)); }},
      }));
  // The rows come from indexRows over the number of otomoSeries entries, not from the series
  // themselves. Rarity cycles with 1 + r.i % 8, so position 8 wraps back to 1.
  out.push_back(
      defineTable<Idx>("otomoequipseriesdata",
                       [](const World& w) { return indexRows(static_cast<int>(w.otomoSeries.size())); },
                       {
                           {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
                           {"_Rare", ColType::Int, [](const Idx& r, ColCtx&) { return rare(1 + r.i % 8); }},
                       }));
  // These columns are listed by hand instead of coming from recipeColumns. They add the equip
  // category and the three unlock ids taken straight from each Recipe.
  out.push_back(defineTable<Recipe>(
      "otomoequiprecipe", [](const World& w) { return w.otomoRecipes; },
      {
          {"id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.id); }},
          {"_EquipCategory", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.equipCategory); }},
          {"item_ids", ColType::IntList, [](const Recipe& r, ColCtx&) { return L(r.items); }},
          {"_ItemNum", ColType::IntList, [](const Recipe& r, ColCtx&) { return L(r.nums); }},
          {"unlock_item_id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.unlockItem); }},
          {"unlock_mon_id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.unlockMon); }},
          {"unlock_quest_id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.unlockQuest); }},
      }));

  // Rarity is 1 + index / 3, so indexes 0 to 2 give 1 and indexes 3 to 5 give 2. Hit type is 3
  // only for index 1; other indexes give index % 3, so index 4 gives 1. Dust cycles over four
  // entries and skills over seven. The G skill is offset by three, so index 0 takes
  // kKinsectSkills[3]. The stat lists come from byLevel.
  out.push_back(defineTable<Kinsect>(
      "rodinsectdata", [](const World& w) { return w.kinsects; },
      {
          {"id", ColType::Int, [](const Kinsect& k, ColCtx&) { return I(k.id); }},
          {"_Name", ColType::Str,
           [](const Kinsect& k, ColCtx&) { return S(textId("Insect", "NAME", k.id)); }},
          {"_Rare", ColType::Int, [](const Kinsect& k, ColCtx&) { return rare(1 + k.index / 3); }},
          {"_Price", ColType::Int, [](const Kinsect&, ColCtx& c) { return I(c.rng.range(10, 90) * 100); }},
          {"_Index", ColType::Int, [](const Kinsect& k, ColCtx&) { return I(k.index); }},
          {"_HitType", ColType::Int,
           [](const Kinsect& k, ColCtx&) { return I(k.index == 1 ? 3 : k.index % 3); }},
          {"_DustType", ColType::Int, [](const Kinsect& k, ColCtx&) { return I(kKinsectDust[k.index % 4]); }},
          {"_InsectSkillType", ColType::Int,
           [](const Kinsect& k, ColCtx&) { return I(kKinsectSkills[k.index % 7]); }},
          {"_InsectSkillGType", ColType::Int,
           [](const Kinsect& k, ColCtx&) { return I(kKinsectSkills[(k.index + 3) % 7]); }},
          {"_PowderLevel", ColType::IntList, [](const Kinsect&, ColCtx& c) { return L(byLevel(c, 1, 1)); }},
          {"_Attack", ColType::IntList, [](const Kinsect&, ColCtx& c) { return L(byLevel(c, 20, 8)); }},
          {"_MoveSpeed", ColType::IntList, [](const Kinsect&, ColCtx& c) { return L(byLevel(c, 1, 1)); }},
          {"_StaminaRecoverySpeed", ColType::IntList,
           [](const Kinsect&, ColCtx& c) { return L(byLevel(c, 1, 1)); }},
          {"_RecoveryValue", ColType::IntList, [](const Kinsect&, ColCtx& c) { return L(byLevel(c, 5, 3)); }},
      }));
  out.push_back(defineTable<Recipe>(
      "rodinsectrecipedata", [](const World& w) { return w.kinsectRecipes; },
      [] {
        // The lambda is called at once to build the column vector. prev_id is inserted at position
        // 1, making it the second column, which needs recipeColumns(false) to return at least one
        // column.
        auto cols = recipeColumns(false);
        cols.insert(cols.begin() + 1, Col<Recipe>{"prev_id", ColType::Int,
                                                  [](const Recipe& r, ColCtx&) { return I(r.prevId); }});
        return cols;
      }()));

  // _MedalId cycles from 1 to 60, so position 60 repeats id 1. id and _Index come from the row's
  // id and position.
  out.push_back(defineTable<Idx>(
      "medaldata", [](const World& w) { return indexRows(w.sizes.medals); },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"_Name", ColType::Str, [](const Idx& r, ColCtx&) { return S(textId("Medal", "NAME", r.id)); }},
          {"_Explain", ColType::Str, [](const Idx& r, ColCtx&) { return S(textId("Medal", "EXP", r.id)); }},
          {"_MedalId", ColType::Int, [](const Idx& r, ColCtx&) { return I(1 + r.i % 60); }},
          {"_Index", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.i); }},
      }));
  // Title words follow the medal layout with no derived columns: texts come from the "Title" kind
  // keyed by the row id.
  out.push_back(defineTable<Idx>(
      "title_worddata", [](const World& w) { return indexRows(w.sizes.titleWords); },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"_Name", ColType::Str, [](const Idx& r, ColCtx&) { return S(textId("Title", "NAME", r.id)); }},
          {"_Explain", ColType::Str, [](const Idx& r, ColCtx&) { return S(textId("Title", "EXP", r.id)); }},
          {"_Index", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.i); }},
      }));

  // Meals: four villages, three meal kinds, foods, meal skills and their random tables.
  std::vector<Col<Idx>> village = {{"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }}};
  // The order of push_back calls fixes the column order: id, _EffectiveMinutes, the five stats,
  // _MealSkill, then _RandomTable.
  statColumns(village, "_EffectiveMinutes");
  // Each village gets two distinct meal skills, or fewer if the world has fewer.
  village.push_back(
      {"_MealSkill", ColType::IntList, [](const Idx&, ColCtx& c) { return L(mealSkillList(c, 2)); }});
  // The list always has two entries: a table number from 1 to randomTables, followed by a fixed 0.
  village.push_back({"_RandomTable", ColType::IntList, [](const Idx&, ColCtx& c) {
                       return L({c.rng.range(1, randomTables(c.w)), 0});
                     }});
  // The rows come from indexRows(4, 0), a fixed four rows whatever the world's sizes are.
  out.push_back(defineTable<Idx>(
      "mealdatalifearea", [](const World&) { return indexRows(4, 0); }, std::move(village)));

  std::vector<Col<Idx>> meal = {{"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }}};
  // Meal kinds take "_Time" as the first stat column, after id.
  statColumns(meal, "_Time");
  // Icons and colours come from the position: row 0 gets icon 200 and colour 3, and row 2 gets
  // icon 202 and colour 5.
  meal.push_back({"_ItemIcon", ColType::Int, [](const Idx& r, ColCtx&) { return I(200 + r.i); }});
  meal.push_back({"_IconColor", ColType::Int, [](const Idx& r, ColCtx&) { return I(3 + r.i); }});
  // Meal kinds are always three rows.
  out.push_back(defineTable<Idx>(
      "mealdata", [](const World&) { return indexRows(3); }, std::move(meal)));

  // _IsMain is 1 for positions 0, 3, 6, and so on. item_id is any material item and can repeat
  // between foods.
  std::vector<Col<Idx>> food = {
      {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
      {"_IsMain", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.i % 3 == 0 ? 1 : 0); }},
      {"item_id", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.pick(c.w.materialItems())); }},
  };
  statColumns(food, "_Time");
  // The skill is 0 with chance 0.3; otherwise it is picked from the whole list, so several foods
  // may share one skill.
  food.push_back({"_MealSkill", ColType::Int, [](const Idx&, ColCtx& c) {
                    return I(c.rng.chance(0.3) ? 0 : c.rng.pick(c.w.mealSkills));
                  }});
  // Positions 0 and 1 return before touching c.rng, so they use no draws. The rest are 0 with
  // chance 0.3, or a table from 1 to randomTables.
  food.push_back({"_RandomTable", ColType::IntList, [](const Idx& r, ColCtx& c) {
                    // Foods 1 and 2 share one table; the others have their own or none.
                    if (r.i <= 1) return L({1});
                    return L({c.rng.chance(0.3) ? 0 : c.rng.range(1, randomTables(c.w))});
                  }});
  out.push_back(defineTable<Idx>(
      "fooddata", [](const World& w) { return indexRows(w.sizes.foods); }, std::move(food)));

  // There is one row per meal skill. _SkillIcon cycles with 180 + r.i % 12, so position 12 returns
  // to icon 180.
  out.push_back(defineTable<Idx>(
      "mealskilldata", [](const World& w) { return indexRows(static_cast<int>(w.mealSkills.size())); },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"_Name", ColType::Str, [](const Idx& r, ColCtx&) { return S(textId("MealSkill", "NAME", r.id)); }},
          // Most explanations are meal-skill texts; a few carry another prefix and are not shown.
          {"_Explain", ColType::Str,
           [](const Idx& r, ColCtx&) {
             // Positions 5, 12, 19, and so on, take their explanation under the "FoodNote" kind
             // instead of "MealSkill".
             return S(textId(r.i % 7 == 5 ? "FoodNote" : "MealSkill", "EXP", r.id));
           }},
          {"_SkillIcon", ColType::Int, [](const Idx& r, ColCtx&) { return I(180 + r.i % 12); }},
      }));
  // There are three rows per table. _RandomTable is 1 + r.i / 3 and the position is r.i % 3, so
  // row 4 is table 2, position 1, and takes the skill at index 1 of table 2's shuffled list.
  out.push_back(defineTable<Idx>(
      "mealskillrandomtable", [](const World& w) { return indexRows(randomTables(w) * 3); },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"_RandomTable", ColType::Int, [](const Idx& r, ColCtx&) { return I(1 + r.i / 3); }},
          {"_MealSkill", ColType::Int,
           [](const Idx& r, ColCtx& c) { return I(randomTableSkill(c.w, 1 + r.i / 3, r.i % 3)); }},
      }));
}
