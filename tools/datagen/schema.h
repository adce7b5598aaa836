// The declarative table catalogue: per table its name, its ordered columns (name, type, value
// rule) and its row rule. A column is one line; adding a column changes no other column, because
// every column draws from its own random stream.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "table.h"
#include "world.h"

struct ColCtx {
  const World& w;
  Rng& rng;         // this column's own stream
  std::size_t row;  // row position in the table
};

template <class E>
struct Col {
  std::string name;
  ColType type;
  std::function<Cell(const E&, ColCtx&)> value;
};

struct TableDef {
  std::string name;
  std::function<Table(const World&)> build;
};

// Builds a table from a row rule (the entities, one per row) and its columns.
template <class E>
TableDef defineTable(std::string name, std::function<std::vector<E>(const World&)> rows,
                     std::vector<Col<E>> cols) {
  TableDef tableDef;
  tableDef.name = name;
  tableDef.build = [name, rows = std::move(rows), cols = std::move(cols)](const World& w) {
    Table t;
    t.name = name;
    const std::vector<E> entities = rows(w);
    t.rows.assign(entities.size(), std::vector<Cell>(cols.size()));
    for (std::size_t c = 0; c < cols.size(); ++c) {
      t.columns.push_back({cols[c].name, cols[c].type});
      Rng rng = w.rng("column/" + name + "/" + cols[c].name);
      for (std::size_t r = 0; r < entities.size(); ++r) {
        ColCtx ctx{w, rng, r};
        t.rows[r][c] = cols[c].value(entities[r], ctx);
      }
    }
    return t;
  };
  return tableDef;
}

// Cell helpers: integer, real, text and list cells.
inline Cell I(std::int64_t v) {
  return Cell(std::in_place_type<std::int64_t>, v);
}
inline Cell D(double v) {
  return Cell(std::in_place_type<double>, v);
}
inline Cell S(std::string v) {
  return Cell(std::in_place_type<std::string>, std::move(v));
}
inline Cell L(IntList v) {
  return Cell(std::in_place_type<IntList>, std::move(v));
}
inline Cell LD(RealList v) {
  return Cell(std::in_place_type<RealList>, std::move(v));
}
inline Cell LS(TextList v) {
  return Cell(std::in_place_type<TextList>, std::move(v));
}
// _Rare holds 18 minus the rarity.
inline Cell rare(int rarity) {
  return I(18 - rarity);
}

// Rows of tables whose entities are plain positions.
struct Idx {
  std::int64_t id;
  int i;
};
std::vector<Idx> indexRows(int count, std::int64_t firstId = 1);

// Columns of the recipe tables (talismans, armour and kinsects list the unlocks quest, item,
// monster; weapons quest, monster, item).
std::vector<Col<Recipe>> recipeColumns(bool questFirst);

// The catalogue in load order, filled by the schema_*.cpp files.
std::vector<TableDef> gameTables();

void addSkillTables(std::vector<TableDef>& out);
void addArmorTables(std::vector<TableDef>& out);
void addItemTables(std::vector<TableDef>& out);
void addWeaponTables(std::vector<TableDef>& out);
void addFacilityTables(std::vector<TableDef>& out);
void addMonsterTables(std::vector<TableDef>& out);
void addQuestTables(std::vector<TableDef>& out);
void addMapTables(std::vector<TableDef>& out);
void addCompanionTables(std::vector<TableDef>& out);
