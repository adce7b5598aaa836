// Armour pieces, series and recipes.
#include "schema.h"

// Appends the armour tables in a fixed order: pieces, series, then recipes. Each row source
// returns one World collection, and each column lambda turns one row into one cell.
void addArmorTables(std::vector<TableDef>& out) {
  // Names and explanations are not fields of the piece. They come from textId with the "Armor"
  // kind, "NAME" or "EXP", and the piece id, so two pieces with the same id would share both
  // texts.
  out.push_back(defineTable<ArmorPiece>(
      "armordata", [](const World& w) { return w.armor; },
      {
          {"id", ColType::Int, [](const ArmorPiece& a, ColCtx&) { return I(a.id); }},
          {"_PartsType", ColType::Int, [](const ArmorPiece& a, ColCtx&) { return I(a.part); }},
          {"rel_series_id", ColType::Int, [](const ArmorPiece& a, ColCtx&) { return I(a.seriesId); }},
          {"_Defense", ColType::Int, [](const ArmorPiece& a, ColCtx&) { return I(a.defense); }},
          {"_Resistance", ColType::IntList, [](const ArmorPiece& a, ColCtx&) { return L(a.resist); }},
          {"_SlotLevel", ColType::IntList, [](const ArmorPiece& a, ColCtx&) { return L(a.slots); }},
          {"skill_id", ColType::IntList, [](const ArmorPiece& a, ColCtx&) { return L(a.skills); }},
          {"_SkillLevel", ColType::IntList, [](const ArmorPiece& a, ColCtx&) { return L(a.levels); }},
          {"_Index", ColType::Int, [](const ArmorPiece& a, ColCtx&) { return I(a.index); }},
          {"_Name", ColType::Str,
           [](const ArmorPiece& a, ColCtx&) { return S(textId("Armor", "NAME", a.id)); }},
          {"_Explain", ColType::Str,
           [](const ArmorPiece& a, ColCtx&) { return S(textId("Armor", "EXP", a.id)); }},
      }));
  // Rarity goes through rare() rather than the plain integer wrapper. Names use the "Series" kind
  // keyed by the series id.
  out.push_back(defineTable<ArmorSeries>(
      "armorseriesdata", [](const World& w) { return w.armorSeries; },
      {
          {"id", ColType::Int, [](const ArmorSeries& s, ColCtx&) { return I(s.id); }},
          {"_Rare", ColType::Int, [](const ArmorSeries& s, ColCtx&) { return rare(s.rarity); }},
          {"_SortId", ColType::Int, [](const ArmorSeries& s, ColCtx&) { return I(s.sortId); }},
          {"_Index", ColType::Int, [](const ArmorSeries& s, ColCtx&) { return I(s.index); }},
          {"_Name", ColType::Str,
           [](const ArmorSeries& s, ColCtx&) { return S(textId("Series", "NAME", s.id)); }},
      }));
  // The columns come from the shared recipeColumns helper called with true. The kinsect recipe
  // table calls it with false and then inserts its own extra column.
  out.push_back(defineTable<Recipe>(
      "armorrecipedata", [](const World& w) { return w.armorRecipes; }, recipeColumns(true)));
}
