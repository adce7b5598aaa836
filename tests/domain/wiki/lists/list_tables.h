// Small in-memory tables for the list core's tests: armour pieces with their series (rarity),
// parts and "_Index", and the texts their search texts are made of.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "domain/filters/row_ids.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local_texts.h"
#include "domain/wiki/lists/list_delegate.h"

using Ids = std::vector<std::int64_t>;

// Six armour pieces of three series. Series 300 has "_Rare" 15 (rarity 3), 301 has 13 (rarity 5),
// 302 has 11 (rarity 7). Listed: id, series, part, "_Index".
class ArmorTables {
 public:
  // Builds both armour tables in `data` and registers their texts in `texts`; the series table is
  // added first because each armour row is linked to an existing series row below.
  explicit ArmorTables(LocalTexts& texts) {
    // The "_SortId" values run opposite to the ids (300 → 2, 302 → 0), so sorting by sort id and
    // keeping table order give different results.
    DataTD& series =
        data.add("armorseriesdata", {{"id", "INT"}, {"_Rare", "INT"}, {"_Name", "STR"}, {"_SortId", "INT"}},
                 {{I(300), I(15), S("series_300"), I(2)},
                  {I(301), I(13), S("series_301"), I(1)},
                  {I(302), I(11), S("series_302"), I(0)}});
    // "_Index" is 5, 9, 9, 1, 7, 5 for ids 11 to 16. Sorting by "_Index" descending, then id,
    // gives 12 13 15 11 16 14. Only row 11 has a skill (id 1, level 2); the other skill lists are
    // all zeros.
    DataTD& armor = data.add("armordata",
                             {{"id", "INT"},
                              {"rel_series_id", "INT"},
                              {"_PartsType", "INT"},
                              {"_Index", "INT"},
                              {"_Name", "STR"},
                              {"skill_id", "[]INT"},
                              {"_SkillLevel", "[]INT"}},
                             {{I(11), I(300), I(0), I(5), S("a11"), L({1, 0, 0, 0, 0}), L({2, 0, 0, 0, 0})},
                              {I(12), I(300), I(1), I(9), S("a12"), L({0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0})},
                              {I(13), I(301), I(0), I(9), S("a13"), L({0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0})},
                              {I(14), I(301), I(0), I(1), S("a14"), L({0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0})},
                              {I(15), I(302), I(0), I(7), S("a15"), L({0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0})},
                              {I(16), I(300), I(2), I(5), S("a16"), L({0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0})}});
    // Each armour row gets a pointer to its series row under the relation name "armorseriesdata",
    // so code that follows that relation reaches the series columns, such as "_Rare".
    for (DataTDRow* row : armor.rows()) {
      // Reads "rel_series_id" by position (column 1), so it depends on the column order declared
      // above. std::get throws if that cell is not an integer.
      const std::int64_t seriesId = std::get<std::int64_t>(row->values[1]);
      row->extMap()["armorseriesdata"].push_back(&series.getRowByID(seriesId));
    }
    // One skill row whose id 1 matches the only nonzero skill_id, on armour row 11.
    data.add("skillcommondata", {{"id", "INT"}, {"_skillName", "STR"}}, {{I(1), S("skill_1")}});
    // Only skill_1, a11 and series_300 get texts; every other name key has none.
    texts.current("skill_1", "攻击").second("skill_1", "Attack");
    texts.current("a11", "头盔").second("a11", "Helm");
    texts.current("series_300", "雄火").second("series_300", "Rey");
    texts.languages("chs", "en");
  }

  // The tables live as long as the owning fixture, so each test gets new rows.
  GameTables data;
};
