// Linking of related rows between tables, and the slot keys of the build search.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/formats/td_relation.h"

class TdOp {
 public:
  // Links every relation in order, in both directions, through the rows' `ext` maps: a source row
  // lists under the target's name the target rows whose id equals the value of a linking column
  // (each element, for a list cell), a target row lists under the source's name the source rows
  // naming it. Every row of both tables gets a list, empty or not; linking only appends. When any
  // relation has no targets, the data-incomplete hook is called once.
  static void loadRelations(const std::vector<TDRelation>& relations, const TdTableLookup& lookup);

  // Gives every row of the table an empty list under `name` unless it already holds one.
  static void addExtField(DataTD& table, const std::string& name);

  // Called at most once per loadRelations with the text key and default text of the "data
  // incomplete" warning; the shell shows it as a toast. Returns the previous hook.
  using WarningHook = std::function<void(const std::string& key, const std::string& defaultText)>;
  static WarningHook setDataIncompleteHook(WarningHook hook);

  // Three slot sizes packed 3 bits each: first | second << 3 | third << 6. RangeError for fewer
  // than three sizes.
  static int toSlotKey(std::span<const std::int64_t> sizes);
  static std::array<int, 3> getSlotLevels(int slotKey);
  // How many of the three sizes lie between 1 and 3 (ordinary slots).
  static int getSlotNumL1(int slotKey);
  // How many of the three sizes are 4 or more (the second kind).
  static int getSlotNumL2(int slotKey);
};
