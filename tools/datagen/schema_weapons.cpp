// The fourteen weapon tables with their recipes and trees, bowgun parts, horn tables, artian tables.
#include "gamedata_ids.h"
#include "schema.h"

namespace {

// Builds the columns of weapon table t, where t is the weapon type index used with kWeaponTables.
// Every table starts with the same eighteen shared columns in a fixed order. Types 0 to 10 then
// add sharpness columns, and the switch appends the columns of single types last, so a row's cells
// follow exactly this order. For example, type 8 gets the eighteen shared columns, the two
// sharpness lists, _SharpnessAdded, _Wp08BinType and _Wp08BinValue, 23 in all.
std::vector<Col<Weapon>> weaponColumns(int t) {
  // Text id kind of this type, with no zero padding: for t = 5 and a weapon with id 12 the _Name
  // cell is "Wp5_NAME_12", and id -12 gives "Wp5_NAME_m12". The two text lambdas capture kind by
  // value because this local ends when the function returns.
  const std::string kind = "Wp" + std::to_string(t);
  std::vector<Col<Weapon>> cols = {
      {"id", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.id); }},
      // Always the second cell: readers take the type from there.
      {"weapon_type", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.type); }},
      {"_Rare", ColType::Int, [](const Weapon& w, ColCtx&) { return rare(w.rarity); }},
      {"_Attack", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.attack); }},
      {"_Critical", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.critical); }},
      {"_Defense", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.defense); }},
      {"_Attribute", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.attribute); }},
      {"_AttributeValue", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.attributeValue); }},
      {"_SubAttribute", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.subAttribute); }},
      {"_SubAttributeValue", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.subAttributeValue); }},
      {"_SlotLevel", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.slots); }},
      {"skill_id", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.skills); }},
      {"_SkillLevel", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.levels); }},
      {"_Price", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.price); }},
      {"_Index", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.index); }},
      {"_Name", ColType::Str, [kind](const Weapon& w, ColCtx&) { return S(textId(kind, "NAME", w.id)); }},
      {"_Explain", ColType::Str, [kind](const Weapon& w, ColCtx&) { return S(textId(kind, "EXP", w.id)); }},
      {"weapon_special", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.special); }},
  };
  // Only types 0 to 10 carry sharpness lists; types 11 to 13 go straight to the switch.
  if (t <= 10) {
    cols.push_back(
        {"_SharpnessValList", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.sharpness); }});
    cols.push_back(
        {"_TakumiValList", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.takumi); }});
    // Of those, the even types 0, 2, 4, 6, 8 and 10 also get _SharpnessAdded.
    if (t % 2 == 0)
      cols.push_back(
          {"_SharpnessAdded", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.sharpnessAdded); }});
  }
  // Types 0 to 4 and 6 fall to default and keep only the columns added above.
  switch (t) {
    case 5:
      cols.push_back(
          {"_Wp05UniqueType", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp05Unique); }});
      cols.push_back({"_Wp05MusicSkillHighFreqType", ColType::Int,
                      [](const Weapon& w, ColCtx&) { return I(w.wp05HighFreq); }});
      cols.push_back(
          {"_Wp05HibikiSkillType", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp05Hibiki); }});
      break;
    case 7:
      cols.push_back(
          {"_Wp07ShellType", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp07ShellType); }});
      // Both spellings carry the level: the row accessor reads one, the artian editor sets the other.
      cols.push_back(
          {"wp07_shell_lv", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp07ShellLv); }});
      cols.push_back(
          {"_Wp07ShellLv", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp07ShellLv); }});
      break;
    case 8:
      cols.push_back(
          {"_Wp08BinType", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp08BinType); }});
      cols.push_back(
          {"_Wp08BinValue", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp08BinValue); }});
      break;
    case 9:
      cols.push_back(
          {"_Wp09BinType", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp09BinType); }});
      break;
    case 10:
      cols.push_back(
          {"wp10_insect_level", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.wp10Insect); }});
      break;
    // Types 11 and 12 share the six shell and customisation columns. Only type 11 then adds
    // _Wp13SpecialAmmo, while type 13 has its own case below.
    case 11:
    case 12:
      cols.push_back({"_ShellLv", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.shellLv); }});
      cols.push_back({"_ShellNum", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.shellNum); }});
      cols.push_back(
          {"_RapidShellNum", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.rapidNum); }});
      cols.push_back({"_IsRappid", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.isRapid); }});
      cols.push_back({"_CustomizePattern", ColType::IntList,
                      [](const Weapon& w, ColCtx&) { return L(w.customizePattern); }});
      cols.push_back({"_MainShell", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.mainShell); }});
      if (t == 11)
        cols.push_back(
            {"_Wp13SpecialAmmo", ColType::Int, [](const Weapon& w, ColCtx&) { return I(w.specialAmmo); }});
      break;
    case 13:
      cols.push_back(
          {"_isLoadingBin", ColType::IntList, [](const Weapon& w, ColCtx&) { return L(w.loadingBin); }});
      break;
    default:
      break;
  }
  return cols;
}

// One generated row of artianperformancedata: a consecutive id, the condition code it belongs to
// and an element value from 1 to 9.
struct PerformanceRow {
  std::int64_t id;
  std::int64_t condition;
  int attribute;
};

}  // namespace

// Appends the weapon-related tables to out in a fixed order: one weapon table per type, then one
// recipe table per type, then one tree table per type, then the bowgun, hunting horn and artian
// tables. Each defineTable pairs a table name with a function that picks rows out of a World and a
// column list that turns each row into cells. The row functions capture t by value, so each table
// reads its own type's vector.
void addWeaponTables(std::vector<TableDef>& out) {
  // Weapon tables take their names unchanged from kWeaponTables and read w.weapons[t]. A fresh
  // weaponColumns(t) is built for each table.
  for (int t = 0; t < kWeaponTypes; ++t)
    out.push_back(defineTable<Weapon>(
        kWeaponTables[t], [t](const World& w) { return w.weapons[t]; }, weaponColumns(t)));
  // Recipe table names append "recipe" to the weapon table name, so type 0 gives
  // "longswordrecipe". All of them share recipeColumns(false).
  for (int t = 0; t < kWeaponTypes; ++t)
    out.push_back(defineTable<Recipe>(
        std::string(kWeaponTables[t]) + "recipe", [t](const World& w) { return w.weaponRecipes[t]; },
        recipeColumns(false)));
  // Tree table names append "tree", so type 1 gives "tachitree". Each node's parent goes to
  // hasei_from_id and its children list to hasei_to_ids, and row and col are copied from the node.
  for (int t = 0; t < kWeaponTypes; ++t)
    out.push_back(defineTable<TreeNode>(
        std::string(kWeaponTables[t]) + "tree", [t](const World& w) { return w.trees[t]; },
        {
            {"id", ColType::Int, [](const TreeNode& n, ColCtx&) { return I(n.id); }},
            {"udid", ColType::Int, [](const TreeNode& n, ColCtx&) { return I(n.udid); }},
            {"hasei_from_id", ColType::Int, [](const TreeNode& n, ColCtx&) { return I(n.parent); }},
            {"hasei_to_ids", ColType::IntList, [](const TreeNode& n, ColCtx&) { return L(n.children); }},
            {"series_id", ColType::Int, [](const TreeNode& n, ColCtx&) { return I(n.seriesId); }},
            {"row", ColType::Int, [](const TreeNode& n, ColCtx&) { return I(n.row); }},
            {"col", ColType::Int, [](const TreeNode& n, ColCtx&) { return I(n.col); }},
        }));

  // Bowgun customisation: a pattern id repeats as row id, once per part of that slot pattern.
  out.push_back(defineTable<BowgunPatternRow>(
      "bowguncustomizedata", [](const World& w) { return w.bowgunPatterns; },
      {
          {"id", ColType::Int, [](const BowgunPatternRow& r, ColCtx&) { return I(r.pattern); }},
          {"_PatternID", ColType::Int, [](const BowgunPatternRow& r, ColCtx&) { return I(r.pattern); }},
          {"_IsFirstSetting", ColType::Int, [](const BowgunPatternRow& r, ColCtx&) { return I(r.isFirst); }},
          {"_ItemID", ColType::Int, [](const BowgunPatternRow& r, ColCtx&) { return I(r.part); }},
      }));
  // Part texts come from textId, so part id 3 gets "BowgunPart_NAME_3" and "BowgunPart_EXP_3".
  out.push_back(defineTable<BowgunPart>(
      "bowguncustomizeitemdata", [](const World& w) { return w.bowgunParts; },
      {
          {"id", ColType::Int, [](const BowgunPart& p, ColCtx&) { return I(p.id); }},
          {"_Name", ColType::Str,
           [](const BowgunPart& p, ColCtx&) { return S(textId("BowgunPart", "NAME", p.id)); }},
          {"_Explain", ColType::Str,
           [](const BowgunPart& p, ColCtx&) { return S(textId("BowgunPart", "EXP", p.id)); }},
      }));
  // The rows are only indexes from indexRows over the size of w.ammoItems. The item_id cell looks
  // the item up through the ColCtx's world with r.i, so r.i must stay below that size.
  out.push_back(defineTable<Idx>(
      "weapon_bowgun_bullet_data",
      [](const World& w) { return indexRows(static_cast<int>(w.ammoItems.size())); },
      {
          {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
          {"item_id", ColType::Int, [](const Idx& r, ColCtx& c) { return I(c.w.ammoItems[r.i]); }},
      }));

  // Hunting horn.
  out.push_back(defineTable<ToneSet>(
      "wp05musicskilltonetable", [](const World& w) { return w.toneSets; },
      {
          {"id", ColType::Int, [](const ToneSet& t, ColCtx&) { return I(t.id); }},
          {"_ToneColor1", ColType::Int, [](const ToneSet& t, ColCtx&) { return I(t.tones[0]); }},
          {"_ToneColor2", ColType::Int, [](const ToneSet& t, ColCtx&) { return I(t.tones[1]); }},
          {"_ToneColor3", ColType::Int, [](const ToneSet& t, ColCtx&) { return I(t.tones[2]); }},
      }));
  out.push_back(defineTable<Melody>(
      "wp05musicskilltonecolortable", [](const World& w) { return w.melodies; },
      {
          {"id", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.id); }},
          {"icon_id", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.iconId); }},
          {"name_key", ColType::Str,
           [](const Melody& m, ColCtx&) {
             // Only named melodies get a key: a named melody with id 7 gives
             // "MusicSkillDataText_Wp05_7", and an unnamed one gives an empty string.
             return S(m.named ? "MusicSkillDataText_Wp05_" + std::to_string(m.id) : std::string());
           }},
          {"_ToneColor1", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.tones[0]); }},
          {"_ToneColor2", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.tones[1]); }},
          {"_ToneColor3", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.tones[2]); }},
          {"_ToneColor4", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.tones[3]); }},
      }));
  // Reads the same w.melodies as the previous table but writes only the id, so both tables list
  // the same ids in the same order.
  out.push_back(
      defineTable<Melody>("hornskills", [](const World& w) { return w.melodies; },
                          {{"id", ColType::Int, [](const Melody& m, ColCtx&) { return I(m.id); }}}));

  // Artian weapons: part kinds per type, production results of part combinations, bonuses.
  out.push_back(defineTable<Idx>("artianweapontypedata",
                                 [](const World&) { return indexRows(kWeaponTypes, 0); },
                                 {
                                     {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
                                     {"_PartsType", ColType::IntList,
                                      [](const Idx& r, ColCtx&) {
                                        // Three consecutive part kinds starting at r.i % 4,
                                        // wrapping around the four entries. For example, r.i = 2
                                        // gives kinds 2, 3 and 0, so each type leaves out kind
                                        // (r.i + 3) % 4, and types four apart get the same list.
                                        return L({kArtianPartKinds[r.i % 4], kArtianPartKinds[(r.i + 1) % 4],
                                                  kArtianPartKinds[(r.i + 2) % 4]});
                                      }},
                                 }));
  // These rows are made here rather than read from the World: nine per condition, so the table
  // holds nine times as many rows as kArtianConditions has entries.
  out.push_back(defineTable<PerformanceRow>(
      "artianperformancedata",
      [](const World&) {
        // Every condition with every element; for "all different" only the first row is ever used.
        std::vector<PerformanceRow> rows;
        std::int64_t id = 1;
        // Ids run on from 1 across conditions, so the k-th condition (counting from 0) has ids
        // 9k+1 to 9k+9. Rows of the first condition shift the element by one: a = 1 gives 2, a = 8
        // gives 9, and a = 9 wraps to 1. Every other condition lists elements 1 to 9 in order.
        for (std::int64_t cond : kArtianConditions)
          for (int a = 1; a <= 9; ++a)
            rows.push_back({id++, cond, cond == kArtianConditions[0] ? (a % 9) + 1 : a});
        return rows;
      },
      {
          {"id", ColType::Int, [](const PerformanceRow& r, ColCtx&) { return I(r.id); }},
          {"_Condition", ColType::Int, [](const PerformanceRow& r, ColCtx&) { return I(r.condition); }},
          {"_Attribute", ColType::Int, [](const PerformanceRow& r, ColCtx&) { return I(r.attribute); }},
          {"_BonusId", ColType::Int,
           [](const PerformanceRow& r, ColCtx& c) {
             // First-condition rows always get bonus 0, and because the conditional short-circuits
             // they make no draw from c.rng. Other rows get c.rng.range(1, 3) when chance(0.5)
             // comes up, otherwise 0.
             return I(r.condition == kArtianConditions[0] ? 0 : c.rng.chance(0.5) ? c.rng.range(1, 3) : 0);
           }},
          {"_AttributeValue", ColType::Int,
           [](const PerformanceRow& r, ColCtx& c) {
             // Rows of the third condition (index 2) draw from a higher range than all other rows.
             return I(r.condition == kArtianConditions[2] ? c.rng.range(30, 45) : c.rng.range(10, 30));
           }},
          {"_ShellLv", ColType::IntList,
           [](const PerformanceRow&, ColCtx& c) {
             // Ten shell levels, each taken from the first four kShellLevelCodes entries by
             // weights 30, 40, 20 and 10, so that array needs at least four codes.
             IntList v(10);
             for (auto& x : v) x = kShellLevelCodes[c.rng.weighted({30, 40, 20, 10})];
             return L(v);
           }},
          {"_BowgunShellNum", ColType::IntList,
           [](const PerformanceRow&, ColCtx& c) {
             // Ten bowgun shell counts, each drawn on its own from range(0, 3).
             IntList v(10);
             for (auto& x : v) x = c.rng.range(0, 3);
             return L(v);
           }},
          {"_Wp08BinType", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.range(0, 5)); }},
          {"_Wp08BinValue", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.range(10, 40)); }},
          {"_Wp09BinType", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.range(0, 1)); }},
          {"_Wp05UniqueType", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) {
             // Picks one of the world's tone sets by index and writes its id, so this needs
             // c.w.toneSets to be non-empty.
             return I(c.w.toneSets[c.rng.index(c.w.toneSets.size())].id);
           }},
          {"_Wp05MusicSkillHighFreqType", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.pick(kHighFreqTypes)); }},
          {"_Wp05HibikiSkillType", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.pick(kHibikiTypes)); }},
          {"_Wp07ShellType", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.pick(kGunlanceShells)); }},
          {"_Wp07ShellLv", ColType::Int,
           [](const PerformanceRow&, ColCtx& c) { return I(c.rng.range(1, 8)); }},
      }));
  // Seven bonus rows, with ids 0 to 6 as the cell lambdas test them. Each list column has fourteen
  // entries, one per weapon type index, and only the row ids named in a column fill it: 0 and 3
  // raise attack, 1 and 4 critical, 2 and 6 element, and 5 sharpness and bowgun shells.
  out.push_back(
      defineTable<Idx>("artianbonusdata", [](const World&) { return indexRows(7, 0); },
                       {
                           {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }},
                           // Amount per weapon type; a bonus only fills the column it changes, and the
                           // element bonuses leave the two bowguns at 0.
                           {"_Attack", ColType::IntList,
                            [](const Idx& r, ColCtx& c) {
                              IntList v(14, 0);
                              // Row 0 draws range(5, 10) and row 3 draws range(3, 6), with a
                              // separate draw for each type.
                              if (r.id == 0 || r.id == 3)
                                for (auto& x : v) x = r.id == 0 ? c.rng.range(5, 10) : c.rng.range(3, 6);
                              return L(v);
                            }},
                           {"_Critical", ColType::IntList,
                            [](const Idx& r, ColCtx& c) {
                              IntList v(14, 0);
                              // Row 1 gives a flat 10 to every type without a draw; row 4 draws
                              // range(3, 5) per type.
                              if (r.id == 1 || r.id == 4)
                                for (auto& x : v) x = r.id == 1 ? 10 : c.rng.range(3, 5);
                              return L(v);
                            }},
                           {"_AttributeValue", ColType::IntList,
                            [](const Idx& r, ColCtx& c) {
                              IntList v(14, 0);
                              // Rows 2 and 6 draw range(3, 8) per type, except indexes 11 and 12,
                              // which stay 0 and make no draw.
                              if (r.id == 2 || r.id == 6)
                                for (int t = 0; t < 14; ++t)
                                  v[t] = (t == 11 || t == 12) ? 0 : c.rng.range(3, 8);
                              return L(v);
                            }},
                           {"_SharpnessValue", ColType::IntList,
                            [](const Idx& r, ColCtx&) {
                              IntList v(14, 0);
                              // Row 5 sets 30 for types 0 to 10, the types with sharpness columns,
                              // and leaves 11 to 13 at 0.
                              if (r.id == 5)
                                for (int t = 0; t <= 10; ++t) v[t] = 30;
                              return L(v);
                            }},
                           {"_ShellNum", ColType::IntList,
                            [](const Idx& r, ColCtx&) {
                              IntList v(14, 0);
                              // The same row 5 gives types 11 and 12 one extra shell instead.
                              if (r.id == 5) v[11] = v[12] = 1;
                              return L(v);
                            }},
                           {"_BonusId", ColType::Int,
                            [](const Idx& r, ColCtx&) {
                              // Maps row ids to bonus ids: 2 gives 1, 0 gives 2, 1 gives 3, and
                              // rows 3 to 6 give 0. Below, _GrindingMaxNum falls from 5 for row 3
                              // to 2 for row 6 and is 1 for rows 0 to 2.
                              return I(r.id == 2 ? 1 : r.id == 0 ? 2 : r.id == 1 ? 3 : 0);
                            }},
                           {"_GrindingMaxNum", ColType::Int,
                            [](const Idx& r, ColCtx&) { return I(r.id >= 3 ? 5 - (r.id - 3) : 1); }},
                       }));
}
