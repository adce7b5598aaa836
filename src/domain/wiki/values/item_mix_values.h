// The crafting recipe an item card shows: among the item's related "itemrecipe" rows (recipes
// that make it or use it), the first one, in relation order, that makes this item.
#pragma once

#include <cstdint>
#include <vector>

class DataTDRow;

struct ItemMixPick {
  enum class Kind {
    noRecipes,  // no related recipe at all: a box of width 0
    noMatch,    // related recipes, none of which makes this item: an empty box
    recipe,     // the combination below
  };
  Kind kind = Kind::noRecipes;
  // Every input counts once; the output is the recipe's "item_id" with its "_Num".
  std::vector<std::int64_t> inputIds;
  std::vector<std::int64_t> inputCounts;
  std::vector<std::int64_t> outputIds;
  std::vector<std::int64_t> outputCounts;
};

class ItemMixValues {
 public:
  // The combination is laid out this wide and scaled into a box 230 to 300 wide.
  static constexpr int kLayoutWidth = 400;
  static constexpr int kMinWidth = 230;
  static constexpr int kMaxWidth = 300;

  static ItemMixPick pick(const DataTDRow& item);
};
