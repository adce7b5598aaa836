/*
 * Turns a weapon row into the values of its attribute chips. Every number passes through
 * formatInts, which packs the values into FormatArgs for PrintfFormat, and every colour comes from
 * changeColor applied to the matching change column, so a chip's text and colour are read by
 * separate calls. Element, sharpness and phial results gather several row columns into one value
 * each.
 */
#include "domain/wiki/values/weapon_stat_values.h"

#include <variant>

#include "base/sdk/data/printf_format.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"

namespace {

// Values fill the pattern's conversions in order; for example "%d(%d)" with {150, 100} gives
// "150(100)".
std::string formatInts(std::string_view pattern, std::initializer_list<std::int64_t> values) {
  FormatArgs args;
  args.reserve(values.size());
  for (std::int64_t v : values) args.emplace_back(v);
  return PrintfFormat::format(pattern, args);
}

// "_Critical" as an integer; a cell stored as a real number counts by its whole part, a missing
// one as 0.
std::int64_t affinityOf(const DataTDRow& row) {
  const TdValue* cell = WeaponRow::affinity(row);
  if (cell == nullptr) return 0;
  if (const auto* i = std::get_if<std::int64_t>(cell)) return *i;
  if (const auto* d = std::get_if<double>(cell)) return static_cast<std::int64_t>(*d);
  return 0;
}

}  // namespace

double WeaponStatValues::getWeaponMultiplier(std::int64_t weaponType) {
  return WeaponRow::attackMultiplier(weaponType);
}

std::uint32_t WeaponStatValues::changeColor(std::int64_t change) {
  if (change > 0) return kAttrRaised;
  if (change < 0) return kAttrLowered;
  return kAttrWhite;
}

std::string WeaponStatValues::attackText(const DataTDRow& row) {
  return formatInts("%d(%d)", {WeaponRow::attack(row), WeaponRow::rawattack(row)});
}

std::uint32_t WeaponStatValues::attackColor(const DataTDRow& row) {
  return changeColor(WeaponRow::attackMod(row));
}

std::string WeaponStatValues::affinityText(const DataTDRow& row) {
  return formatInts("%d%%", {affinityOf(row)});
}

std::uint32_t WeaponStatValues::affinityColor(const DataTDRow& row) {
  return changeColor(WeaponRow::affinityMod(row));
}

std::string WeaponStatValues::defenceText(const DataTDRow& row) {
  return formatInts("%d", {WeaponRow::defence(row)});
}

std::uint32_t WeaponStatValues::defenceColor(const DataTDRow& row) {
  return changeColor(WeaponRow::defenceMod(row));
}

ElementValues WeaponStatValues::element(const DataTDRow& row) {
  ElementValues out;
  const auto [code, value] = WeaponRow::element(row);
  // Code 0 means no element: one "-" chip, with argb left white and boxWidth at its default
  // whatever the change column holds.
  if (code == 0) {
    out.chips.push_back({0, "-"});
    return out;
  }
  out.argb = changeColor(WeaponRow::elementMod(row));
  out.chips.push_back({code, formatInts("%d", {value})});
  const std::vector<std::int64_t> sub = WeaponRow::hasTwoElement(row);
  // The sub-element list needs at least two values, code then number; a shorter list leaves the
  // single chip and the single-width box.
  if (sub.size() >= 2) {
    out.chips.push_back({sub[0], formatInts("%d", {sub[1]})});
    out.boxWidth = 2 * kStatBox;
  }
  return out;
}

SharpnessValues WeaponStatValues::sharpness(const DataTDRow& row) {
  SharpnessValues out;
  const TdIntList& base = WeaponRow::sharpnessBase(row);
  // An empty base list leaves empty true, and max and added are then never read.
  if (base.empty()) return out;
  out.empty = false;
  out.base.assign(base.begin(), base.end());
  out.max = WeaponRow::sharpnessSkilled(row);
  out.added = WeaponRow::sharpnessAdded(row);
  return out;
}

std::string WeaponStatValues::slashAxePhialText(const DataTDRow& row) {
  const RowIntList special = WeaponRow::special(row);
  const std::int64_t type = special.size() > 0 ? special.at(0) : 0;
  const std::int64_t value = special.size() > 1 ? special.at(1) : 0;
  std::string text = Local::getSlashAxeAmmoType(type);
  // The number shown is value × 10: type 3 with value 2 gives the name, a blank and "20", while
  // value 0 adds nothing.
  if (type >= 2 && value * 10 != 0) text += " " + std::to_string(value * 10);
  return text;
}

std::string WeaponStatValues::chargeBladePhialText(const DataTDRow& row) {
  const RowIntList special = WeaponRow::special(row);
  return Local::getChargeBladeAmmoType(special.size() > 0 ? special.at(0) : 0);
}
