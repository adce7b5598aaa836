/*
 * Bowgun ammunition and horn melody filters that read positions in a weapon's packed
 * "weapon_special" integer list. Every read goes through packedAt, so a list that is too short
 * gives none, and the test that needed that entry fails. The ammunition filter turns its flag
 * values into a trait bit mask, then requires every chosen ammunition type to pass the
 * loadability, special-ammo and trait tests. The melody filter maps its value to a "hornskills"
 * row and looks for that row's id in three entries.
 */
#include "domain/filters/weapon_special_filters.h"

#include <array>

#include "base/sdk/core/math_op.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"

namespace {

constexpr std::size_t kLoadMaskLow = 4;
constexpr std::size_t kLoadMaskHigh = 5;
// Ammunition bit positions below 25 are read from the low mask. From 25 on, they are read from the
// high mask after subtracting 25.
constexpr std::int64_t kLowMaskBits = 25;
// The trait code of ammunition type a sits at entry kTraitBase + a.
constexpr std::size_t kTraitBase = 49;
constexpr std::size_t kSpecialAmmoBase = 92;
constexpr std::size_t kSpecialAmmoCount = 4;
constexpr std::int64_t kLightBowgun = 11;

const TdIntList* weaponSpecialOf(const DataTDRow& row) {
  const TdValue* cell = row.getField("weapon_special");
  return cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
}

// Entry `i`, or none past the end.
std::optional<std::int64_t> packedAt(const TdIntList& list, std::size_t i) {
  if (i >= list.size()) return std::nullopt;
  return list[i];
}

}  // namespace

// --- BowgunAmmoTypeFilter -------------------------------------------------------------------------

unsigned BowgunAmmoTypeFilter::traitBits(std::int64_t code) {
  // 0 none, 1 {0}, 2 {0, 1}, 3 {0, 2}, 4 {1}, 5 {1, 2}, 6 {2}, 7 {0, 1, 2}.
  static constexpr std::array<unsigned, 8> kSets = {0b000, 0b001, 0b011, 0b101, 0b010, 0b110, 0b100, 0b111};
  // Codes outside 0 to 7, including negative ones, map to the empty set.
  return code >= 0 && code < 8 ? kSets[static_cast<std::size_t>(code)] : 0U;
}

ListRows BowgunAmmoTypeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // The first kFlags values are the flags; every later value is a chosen ammunition type.
  if (!hasValues(kFlags)) return refuse("needs four trait flags");
  const std::vector<std::int64_t> chosen(values.begin() + kFlags, values.end());
  // With no types chosen, every row passes, whatever the flags say.
  if (chosen.empty()) return rows;
  for (std::int64_t a : chosen) {
    if (a < 0) return refuse("negative ammunition type");
  }
  unsigned wantedTraits = 0;
  for (unsigned flag = 0; flag < 3; ++flag) {
    // Only a flag value of exactly 1 sets a bit; other non-zero values count as off. Example:
    // flags [1, 0, 1, x] give wantedTraits 0b101.
    if (values[flag] == 1) wantedTraits |= 1U << flag;
  }
  const bool specialOnly = values[3] == 1;

  auto passes = [&](const DataTDRow& weapon, const TdIntList& w, std::int64_t a) {
    // Positions far past the masks are unset bits; this also keeps a + 1 from overflowing.
    if (a >= kLowMaskBits + 64) return false;
    const std::int64_t bit = a + 1;
    // Example: type 10 gives bit 11, which is read from entry 4 at position 11. Type 30 gives bit
    // 31, which is read from entry 5 at position 6.
    const auto mask = packedAt(w, bit < kLowMaskBits ? kLoadMaskLow : kLoadMaskHigh);
    const int position = static_cast<int>(bit < kLowMaskBits ? bit : bit - kLowMaskBits);
    if (!mask || !MathOp::checkBit(*mask, position)) return false;
    if (specialOnly) {
      if (WeaponRow::weaponType(weapon) != kLightBowgun) return false;
      bool listed = false;
      for (std::size_t k = 0; k < kSpecialAmmoCount; ++k) {
        const auto stored = packedAt(w, kSpecialAmmoBase + k);
        // Stored values are type + 1, so a value of 0 or below marks an empty slot.
        listed = listed || (stored && *stored > 0 && *stored - 1 == a);
      }
      if (!listed) return false;
    }
    const auto trait = packedAt(w, kTraitBase + static_cast<std::size_t>(a));
    if (!trait) return false;
    // Every wanted bit must be in the trait set. With wanted 0b001, trait code 3 (0b101) passes
    // and code 4 (0b010) fails. With no flags set, any present trait code passes.
    return (traitBits(*trait) & wantedTraits) == wantedTraits;
  };

  return keepRows(rows, [&](const EntryRow& row) {
    const DataTDRow& weapon = row.table();
    const TdIntList* w = weaponSpecialOf(weapon);
    if (w == nullptr) return false;
    // A weapon is kept only when every chosen type passes; a single failing type drops it.
    return std::all_of(chosen.begin(), chosen.end(), [&](std::int64_t a) { return passes(weapon, *w, a); });
  });
}

std::string BowgunAmmoTypeFilter::showName() const {
  return Local::tr("loc_qyrn_filter_bowgun_ammo_types", {.def = "弩枪弹药"});
}

// --- WeaponHornSkillFilter ------------------------------------------------------------------------

ListRows WeaponHornSkillFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no melody chosen");
  // The value is a position in the "hornskills" rows in table order, not a melody id.
  const TableRows& melodies = Cache::getTableRows("hornskills");
  if (values[0] < 0 || values[0] >= static_cast<std::int64_t>(melodies.size()))
    return refuse("melody out of range");
  const auto* melodyId = std::get_if<std::int64_t>(&melodies[static_cast<std::size_t>(values[0])]->id());
  if (melodyId == nullptr) return refuse("the melody row has no integer id");
  // Weapons store a melody as its id minus 1, so melody id 5 matches a stored 4.
  const std::int64_t wanted = *melodyId - 1;
  return keepRows(rows, [wanted](const EntryRow& row) {
    const TdIntList* w = weaponSpecialOf(row.table());
    if (w == nullptr) return false;
    for (std::size_t i = 1; i <= 3; ++i) {
      // Entry 0 is never read, and a missing entry compares unequal to wanted.
      if (packedAt(*w, i) == wanted) return true;
    }
    return false;
  });
}

std::string WeaponHornSkillFilter::showName() const {
  return Local::tr("HN_Hunternote_WOI_Tab_05", {.def = "旋律效果"});
}
