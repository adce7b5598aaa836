// The bowgun section's model: the level codes of the twenty kinds of ammunition, the order the
// table shows them in, the customisation parts of each slot with the chosen and fitted ones, and
// each row's level and capacity with how they compare to the weapon's own. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class DataTDRow;

// How a shown value compares with the weapon's own.
enum class AmmoTone {
  none,     // both 0: grey "-"
  same,     // the theme's primary colour
  raised,   // green (29, 120, 29)
  lowered,  // red
};

struct AmmoValue {
  std::int64_t base = 0;
  std::int64_t shown = 0;
  AmmoTone tone = AmmoTone::none;
  // The shown value in decimal, "-" for 0.
  std::string text() const { return shown == 0 ? "-" : std::to_string(shown); }
};

struct BowgunAmmoRow {
  std::int64_t itemId = 0;
  int dataPosition = 0;
  bool loadable = false;  // level above 0; an unloadable row has no icon, grey texts and no mark
  bool rapid = false;     // the rapid-fire mark (loadable, flagged and a shown capacity above 0)
  AmmoValue level;
  AmmoValue capacity;
};

class BowgunAmmo {
 public:
  static constexpr int kKinds = 20;
  // The level of a level code; 0 (cannot load) for any code but the four known ones.
  static std::int64_t shellLevel(std::int64_t code);
  // Table row r (0–19): the ammunition item id and its position in the data lists.
  struct Place {
    std::int64_t itemId;
    int dataPosition;
  };
  static const std::array<Place, kKinds>& tableOrder();

  static AmmoValue value(std::int64_t base, std::int64_t shown);
  // The twenty rows in table order from the weapon's bowgun list (`WeaponRow::special`: levels at
  // 0–19, capacities at 20–39, rapid flags at 60–79) with the fitted part items. A list too short
  // for a row leaves that row unloadable.
  static std::vector<BowgunAmmoRow> rows(std::span<const std::int64_t> special,
                                         std::span<const std::int64_t> fittedItems);

  // The parts of slot `slot` (0 or 1): the weapon's related "bowguncustomizedata" rows whose
  // "_PatternID" is the slot's pattern (position 80 + slot of the list), a higher
  // "_IsFirstSetting" first, then by ascending id. Empty without a pattern or parts.
  static std::vector<const DataTDRow*> slotParts(const DataTDRow& weapon,
                                                 std::span<const std::int64_t> special, int slot);
  // The part at `choice`, or the first when the choice is past the end; null without parts.
  static const DataTDRow* chosenPart(const std::vector<const DataTDRow*>& parts, std::int64_t choice);
  // The item id of a part (its first "bowguncustomizeitemdata" row); 0 without one.
  static std::int64_t partItemId(const DataTDRow& part);
  // The item ids of the two chosen parts, slot 1 first; a slot without parts fits nothing.
  static std::vector<std::int64_t> fittedItems(const DataTDRow& weapon, std::span<const std::int64_t> special,
                                               const std::array<std::int64_t, 2>& choices);
};
