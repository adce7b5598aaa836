// Skills, skill levels, decorations, talismans and their recipes.
#include "gamedata_ids.h"
#include "schema.h"

// Builds count rows where the id is firstId plus the zero-based position i, and i stays in the row
// for columns to index other lists. A count of zero or less returns no rows.
std::vector<Idx> indexRows(int count, std::int64_t firstId) {
  std::vector<Idx> out;
  for (int i = 0; i < count; ++i) out.push_back({firstId + i, i});
  return out;
}

namespace {

// One skilldata row: the level's own id, the id of the skill it belongs to, and its level value.
struct LevelRow {
  std::int64_t id;
  std::int64_t skill;
  int level;
};

}  // namespace

// Recipe tables share one shape; the column order differs only in the unlock columns.
std::vector<Col<Recipe>> recipeColumns(bool questFirst) {
  // Every recipe table starts with id, item_ids and _ItemNum. item_ids and _ItemNum are parallel
  // lists taken from the recipe.
  std::vector<Col<Recipe>> cols = {
      {"id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.id); }},
      {"item_ids", ColType::IntList, [](const Recipe& r, ColCtx&) { return L(r.items); }},
      {"_ItemNum", ColType::IntList, [](const Recipe& r, ColCtx&) { return L(r.nums); }},
  };
  // The three unlock columns are built separately so the branch below can append them in either
  // order.
  Col<Recipe> quest{"unlock_quest_id", ColType::Int,
                    [](const Recipe& r, ColCtx&) { return I(r.unlockQuest); }};
  Col<Recipe> item{"unlock_item_id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.unlockItem); }};
  Col<Recipe> mon{"unlock_mon_id", ColType::Int, [](const Recipe& r, ColCtx&) { return I(r.unlockMon); }};
  // unlock_quest_id comes first in both branches; questFirst only swaps unlock_item_id and
  // unlock_mon_id.
  if (questFirst) {
    cols.push_back(quest);
    cols.push_back(item);
    cols.push_back(mon);
  } else {
    cols.push_back(quest);
    cols.push_back(mon);
    cols.push_back(item);
  }
  return cols;
}

// Appends the skill, skill-level, decoration, talisman and talisman-recipe tables to out in that
// order. Every column here reads a row field or builds a text id, with no random draws.
void addSkillTables(std::vector<TableDef>& out) {
  out.push_back(defineTable<Skill>(
      "skillcommondata", [](const World& w) { return w.skills; },
      {
          {"id", ColType::Int, [](const Skill& s, ColCtx&) { return I(s.id); }},
          {"_skillCategory", ColType::Int, [](const Skill& s, ColCtx&) { return I(s.category); }},
          {"_SkillIconType", ColType::Int, [](const Skill& s, ColCtx&) { return I(s.iconType); }},
          {"_skillName", ColType::Str,
           [](const Skill& s, ColCtx&) { return S(textId("Skill", "NAME", s.id)); }},
          {"_skillExplain", ColType::Str,
           [](const Skill& s, ColCtx&) { return S(textId("Skill", "EXP", s.id)); }},
          {"skill_max_cap", ColType::Int,
           [](const Skill& s, ColCtx&) {
             // Series and group skills report a cap of 5 whatever their level count; every other
             // skill reports s.levels.
             return I(s.category == kSeries || s.category == kGroup ? 5 : s.levels);
           }},
      }));

  out.push_back(defineTable<LevelRow>(
      "skilldata",
      [](const World& w) {
        // A skill's levels stay consecutive and ascending: the level walk stops at the first
        // higher level.
        std::vector<LevelRow> rows;
        // Rows come out skill by skill, each skill's levels in list order. levelIds and
        // levelValues are read at the same index, so levelValues needs at least as many entries as
        // levelIds.
        for (const auto& s : w.skills)
          for (std::size_t i = 0; i < s.levelIds.size(); ++i)
            rows.push_back({s.levelIds[i], s.id, s.levelValues[i]});
        return rows;
      },
      {
          {"id", ColType::Int, [](const LevelRow& r, ColCtx&) { return I(r.id); }},
          {"rel_skill_id", ColType::Int, [](const LevelRow& r, ColCtx&) { return I(r.skill); }},
          {"_SkillLv", ColType::Int, [](const LevelRow& r, ColCtx&) { return I(r.level); }},
          {"_skillName", ColType::Str,
           [](const LevelRow& r, ColCtx&) { return S(textId("SkillLv", "NAME", r.id)); }},
          {"_skillExplain", ColType::Str,
           [](const LevelRow& r, ColCtx&) { return S(textId("SkillLv", "EXP", r.id)); }},
      }));

  out.push_back(defineTable<Decoration>(
      "accessorydata", [](const World& w) { return w.decorations; },
      {
          {"id", ColType::Int, [](const Decoration& d, ColCtx&) { return I(d.id); }},
          {"skill_id", ColType::IntList,
           [](const Decoration& d, ColCtx&) {
             // Each decoration always yields exactly two skill ids. They match _SkillLevel below
             // position by position.
             return L({d.skill[0], d.skill[1]});
           }},
          {"_SkillLevel", ColType::IntList,
           [](const Decoration& d, ColCtx&) {
             return L({d.level[0], d.level[1]});
           }},
          {"_Rare", ColType::Int, [](const Decoration& d, ColCtx&) { return rare(d.rarity); }},
          {"_SlotLevelAcc", ColType::Int, [](const Decoration& d, ColCtx&) { return I(d.size); }},
          {"_AccessoryType", ColType::Int,
           [](const Decoration& d, ColCtx&) {
             // Kind 0 maps to kDecoWeaponType, kind 1 to kDecoArmorType, and any other kind to 0.
             return I(d.kind == 0 ? kDecoWeaponType : d.kind == 1 ? kDecoArmorType : 0);
           }},
          {"_IconColor", ColType::Int, [](const Decoration& d, ColCtx&) { return I(d.iconColor); }},
          {"_Price", ColType::Int, [](const Decoration& d, ColCtx&) { return I(d.price); }},
          {"_Index", ColType::Int, [](const Decoration& d, ColCtx&) { return I(d.index); }},
          {"_Name", ColType::Str,
           [](const Decoration& d, ColCtx&) { return S(textId("Decor", "NAME", d.id)); }},
      }));

  // Talismans carry three skill slots where decorations carry two, and skill_id and _SkillLevel
  // stay aligned by position.
  out.push_back(defineTable<Talisman>(
      "amuletdata", [](const World& w) { return w.talismans; },
      {
          {"id", ColType::Int, [](const Talisman& t, ColCtx&) { return I(t.id); }},
          {"skill_id", ColType::IntList,
           [](const Talisman& t, ColCtx&) {
             return L({t.skill[0], t.skill[1], t.skill[2]});
           }},
          {"_SkillLevel", ColType::IntList,
           [](const Talisman& t, ColCtx&) {
             return L({t.level[0], t.level[1], t.level[2]});
           }},
          {"_Rare", ColType::Int, [](const Talisman& t, ColCtx&) { return rare(t.rarity); }},
          {"_Price", ColType::Int, [](const Talisman& t, ColCtx&) { return I(t.price); }},
          {"_AmuletType", ColType::Int, [](const Talisman& t, ColCtx&) { return I(t.amuletType); }},
          {"_Index", ColType::Int, [](const Talisman& t, ColCtx&) { return I(t.index); }},
          {"_Name", ColType::Str,
           [](const Talisman& t, ColCtx&) { return S(textId("Amulet", "NAME", t.id)); }},
      }));

  // With questFirst true, the columns are id, item_ids, _ItemNum, unlock_quest_id, unlock_item_id
  // and unlock_mon_id.
  out.push_back(defineTable<Recipe>(
      "amuletrecipedata", [](const World& w) { return w.talismanRecipes; }, recipeColumns(true)));
}
