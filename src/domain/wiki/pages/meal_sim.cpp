/*
 * Works out meal figures for the meal page from table rows. choiceRows builds the three slot
 * lists, parseSelections and formatSelections move indices into those lists to and from the stored
 * text, and custom sums the chosen rows; village reads one row directly. randomLines and
 * randomSkills turn the resulting random table ids into display lines and skill ids.
 */
#include "domain/wiki/pages/meal_sim.h"

#include <algorithm>

#include "base/sdk/core/math_op.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/wiki/pages/safe_cells.h"

namespace {

// The figure columns of the meal kinds and foods, in MealStats order.
constexpr std::array<std::string_view, 6> kFoodStatColumns = {"_Time",   "_Health",  "_Stamina",
                                                              "_Attack", "_Defence", "_AttrResist"};

// Columns are added by position, so kFoodStatColumns must stay in MealStats order.
void addMealStats(MealStats& into, const DataTDRow& row) {
  for (std::size_t i = 0; i < kFoodStatColumns.size(); ++i)
    into[i] += safe_cells::intOf(row, kFoodStatColumns[i]);
}

}  // namespace

MealChoiceRows MealSim::choiceRows(const std::vector<DataTDRow*>& meals,
                                   const std::vector<DataTDRow*>& foods) {
  MealChoiceRows rows;
  rows[0].assign(meals.begin(), meals.end());
  // Only an "_IsMain" of exactly 1 makes a main food; every other value goes to the side foods.
  for (const DataTDRow* food : foods) rows[safe_cells::intOf(*food, "_IsMain") == 1 ? 1 : 2].push_back(food);
  return rows;
}

MealSelections MealSim::parseSelections(std::string_view text, const std::array<std::size_t, 3>& counts) {
  MealSelections selections = {-1, -1, -1};
  std::size_t slot = 0;
  std::size_t start = 0;
  // After the last part, end is the text's size and start passes it, which ends the loop; parts
  // beyond the third are never read.
  while (slot < selections.size() && start <= text.size()) {
    // find gives npos when no comma is left, and min turns that into the end of the text.
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::int64_t value = MathOp::parseInt(text.substr(start, end - start));
    // "2,5,1" with counts {3, 4, 6} gives {2, −1, 1}, since 5 addresses none of the four main
    // foods.
    if (value >= 0 && static_cast<std::uint64_t>(value) < counts[slot])
      selections[slot] = static_cast<int>(value);
    ++slot;
    start = end + 1;
  }
  return selections;
}

std::string MealSim::formatSelections(const MealSelections& selections) {
  // Empty slots are written as −1, which parseSelections rejects, so the text reads back to the
  // same selections.
  return std::to_string(selections[0]) + "," + std::to_string(selections[1]) + "," +
         std::to_string(selections[2]);
}

MealResult MealSim::village(const DataTDRow& row) {
  MealResult result;
  // Village rows take the duration from "_EffectiveMinutes" rather than "_Time".
  result.stats = {safe_cells::intOf(row, "_EffectiveMinutes"), safe_cells::intOf(row, "_Health"),
                  safe_cells::intOf(row, "_Stamina"),          safe_cells::intOf(row, "_Attack"),
                  safe_cells::intOf(row, "_Defence"),          safe_cells::intOf(row, "_AttrResist")};
  result.skills = safe_cells::intListOf(row, "_MealSkill");
  result.randomTables = safe_cells::intListOf(row, "_RandomTable");
  return result;
}

MealResult MealSim::custom(const MealSelections& selections, const MealChoiceRows& rows) {
  MealResult result;
  for (std::size_t slot = 0; slot < rows.size(); ++slot) {
    const int at = selections[slot];
    // A −1 or out-of-range selection skips its slot entirely.
    if (at < 0 || static_cast<std::size_t>(at) >= rows[slot].size()) continue;
    const DataTDRow& row = *rows[slot][static_cast<std::size_t>(at)];
    addMealStats(result.stats, row);
    // The meal kind adds figures only; a food adds its skill and its random tables.
    if (slot == 0) continue;
    // A food's single "_MealSkill" is appended whatever its value, zero included; only random
    // tables drop zeros.
    result.skills.push_back(safe_cells::intOf(row, "_MealSkill"));
    for (std::int64_t table : safe_cells::intListOf(row, "_RandomTable")) {
      if (table != 0) result.randomTables.push_back(table);
    }
  }
  return result;
}

std::vector<MealRandomLine> MealSim::randomLines(const std::vector<std::int64_t>& randomTables) {
  // {12, 12} gives one line "x2"; {12, 15} gives lines "1" and "2"; a third entry is never shown.
  if (randomTables.size() == 2 && randomTables[0] == randomTables[1]) return {{"x2", {randomTables[0]}}};
  std::vector<MealRandomLine> lines;
  if (!randomTables.empty()) lines.push_back({"1", {randomTables[0]}});
  if (randomTables.size() >= 2) lines.push_back({"2", {randomTables[1]}});
  return lines;
}

std::vector<std::int64_t> MealSim::randomSkills(const std::vector<std::int64_t>& tables,
                                                const std::vector<DataTDRow*>& randomTableRows) {
  std::vector<std::int64_t> skills;
  // Skills follow the order of randomTableRows. A row adds its skill once, even when its table
  // appears twice in `tables`.
  for (const DataTDRow* row : randomTableRows) {
    const std::int64_t table = safe_cells::intOf(*row, "_RandomTable");
    if (std::find(tables.begin(), tables.end(), table) != tables.end())
      skills.push_back(safe_cells::intOf(*row, "_MealSkill"));
  }
  return skills;
}

std::string MealSim::duration(std::int64_t minutes) {
  // The minutes become the first field, so 90 gives "90:00".
  return std::to_string(minutes) + ":00";
}

bool MealSim::showsExplain(std::string_view explainKey) {
  return explainKey.starts_with("MealSkill");
}
