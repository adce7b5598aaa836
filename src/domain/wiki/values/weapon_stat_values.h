// What the weapon attribute chips show, as plain values: texts, colours, element codes and box
// widths for attack, affinity, element, defence bonus, sharpness and the two phial kinds.
//
// Numbers are written through the shared bounds-checked formatter, never a C varargs printf.
// A chip's colour follows the row's change column ("…Moded", 0 when absent): green above 0, red
// below 0, white otherwise, so a craft weapon shows what its bonuses changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataTDRow;

// Colours of the chips, 0xAARRGGBB.
inline constexpr std::uint32_t kAttrWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kAttrRaised = 0xFF74CF85u;
inline constexpr std::uint32_t kAttrLowered = 0xFFEF7C74u;

// The stat icons of the chips (the kit's game icon numbers).
enum class StatIcon : int {
  attack = 0,
  noElement = 1,
  sharpness = 2,
  affinity = 3,
  defence = 4,
  resist = 5,
  phial = 21
};

// One chip of the element attribute: the weapon element icon of `code`, or the no-element icon
// when `code` is 0, and its number.
struct ElementChipValue {
  std::int64_t code = 0;
  std::string text;
};

struct ElementValues {
  // One chip, or two for a weapon with a sub-element; a weapon without element has one chip of
  // code 0 with "-" in white.
  std::vector<ElementChipValue> chips;
  std::uint32_t argb = kAttrWhite;
  // 120 for one chip, 240 for two.
  int boxWidth = 120;
};

struct SharpnessValues {
  // True when the weapon has no sharpness list: the kit's empty 150 × 20 box stands in.
  bool empty = true;
  std::vector<std::int64_t> base;
  std::vector<std::int64_t> max;
  std::int64_t added = 0;
};

class WeaponStatValues {
 public:
  // The handicraft level the list cards show sharpness at: the highest.
  static constexpr std::int64_t kCardHandicraft = 5;
  // Box widths of the fixed chips.
  static constexpr int kAttackBox = 100;
  static constexpr int kStatBox = 120;

  // The display multiplier of weapon type 0–13 (longsword 4.8 … bow 1.2); RangeError outside.
  static double getWeaponMultiplier(std::int64_t weaponType);
  // Green above 0, red below 0, white at 0.
  static std::uint32_t changeColor(std::int64_t change);

  // "%d(%d)": the displayed attack, then the raw "_Attack".
  static std::string attackText(const DataTDRow& row);
  static std::uint32_t attackColor(const DataTDRow& row);
  // "%d%": "_Critical" followed by a percent sign.
  static std::string affinityText(const DataTDRow& row);
  static std::uint32_t affinityColor(const DataTDRow& row);
  // "%d" of "_Defense".
  static std::string defenceText(const DataTDRow& row);
  static std::uint32_t defenceColor(const DataTDRow& row);
  // The element (value × 10) and the sub-element, both coloured by the element change.
  static ElementValues element(const DataTDRow& row);
  // The base bar, the bar at full handicraft and the extra points of the row.
  static SharpnessValues sharpness(const DataTDRow& row);
  // The switch axe's phial name; for type 2 and above a blank and value × 10 follow unless that
  // is 0. A code outside the phial table gives an empty name.
  static std::string slashAxePhialText(const DataTDRow& row);
  // The charge blade's phial name.
  static std::string chargeBladePhialText(const DataTDRow& row);
};
