// What a meal does, worked out from the meal tables: the village meals and a meal of the user's
// own (a meal kind, a main food and a side food), the random-skill lines, and the choices kept in
// the preferences as "a,b,c".
//
// Plain C++ over table rows; cells are read with safe_cells, so a meal whose data lacks a column
// still shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DataTDRow;

// Six figures of a meal, in this order: duration in minutes, health, stamina, attack, defence,
// elemental resistance.
using MealStats = std::array<std::int64_t, 6>;

struct MealResult {
  MealStats stats{};
  std::vector<std::int64_t> skills;        // meal skill ids always granted, in order
  std::vector<std::int64_t> randomTables;  // random table ids, in order (zeros dropped for foods)
};

// One line of random skills: the label's suffix ("x2", "1" or "2") and the tables it draws from.
struct MealRandomLine {
  std::string suffix;
  std::vector<std::int64_t> tables;
};

// The rows a custom slot chooses from: 0 meal kinds, 1 main foods, 2 side foods.
using MealChoiceRows = std::array<std::vector<const DataTDRow*>, 3>;
using MealSelections = std::array<int, 3>;

class MealSim {
 public:
  static constexpr std::string_view kSelectionsKey = "meal_selections";

  // The choice lists: the rows of "mealdata", then the foods whose "_IsMain" is 1, then the others.
  static MealChoiceRows choiceRows(const std::vector<DataTDRow*>& meals,
                                   const std::vector<DataTDRow*>& foods);

  // The stored "a,b,c": each part parsed as an integer (not a number: 0) and kept only when it
  // addresses a row of its slot's list; every other slot stays −1.
  static MealSelections parseSelections(std::string_view text, const std::array<std::size_t, 3>& counts);
  static std::string formatSelections(const MealSelections& selections);

  // A village meal from its "mealdatalifearea" row (random tables as stored, zeros included).
  static MealResult village(const DataTDRow& row);
  // The sum of the chosen meal kind and foods; a selection that addresses no row adds nothing.
  static MealResult custom(const MealSelections& selections, const MealChoiceRows& rows);

  // The random-skill lines of a random list: two equal entries give one line "x2"; otherwise the
  // first entry gives line "1" and the second line "2"; later entries are not shown.
  static std::vector<MealRandomLine> randomLines(const std::vector<std::int64_t>& randomTables);
  // The meal skills of the random tables: "_MealSkill" of every "mealskillrandomtable" row whose
  // "_RandomTable" is among `tables`, in table order.
  static std::vector<std::int64_t> randomSkills(const std::vector<std::int64_t>& tables,
                                                const std::vector<DataTDRow*>& randomTableRows);

  // "30:00" for 30 minutes.
  static std::string duration(std::int64_t minutes);
  // Whether a meal skill's "_Explain" key is shown: only keys of meal-skill texts.
  static bool showsExplain(std::string_view explainKey);
};
