/*
 * Weapon filters over base stats. Attack and affinity share thresholdTest: values[0] is a Comp
 * index, and values[1] picks a threshold from a fixed table. Defence, final-upgrade and Artian are
 * two-way choices, where 0 picks one side and any other value picks the other. Element leaves the
 * weapon's element numbers to isChosen. Sharpness builds the weapon's bar at a chosen level and
 * checks one colour.
 */
#include "domain/filters/weapon_stat_filters.h"

#include <array>

#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/filters/comp.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/sharpness.h"
#include "domain/gamedata/weapon_row.h"

namespace {

// `count` values from `first` on, `step` apart.
template <std::size_t N>
constexpr std::array<std::int64_t, N> thresholdSteps(std::int64_t first, std::int64_t step) {
  std::array<std::int64_t, N> steps{};
  // Example: thresholdSteps<37>(50, 10) gives 50, 60, and so on up to 410.
  for (std::size_t i = 0; i < N; ++i) steps[i] = first + static_cast<std::int64_t>(i) * step;
  return steps;
}

constexpr auto kAttackThresholds = thresholdSteps<37>(50, 10);
// Affinity thresholds run from −30 to 50 in steps of 5.
constexpr auto kAffinityThresholds = thresholdSteps<17>(-30, 5);
// Sharpness colours of the filter (green, blue, white, purple) are bar entries 3–6.
constexpr std::int64_t kFirstFilteredColour = 3;
constexpr std::int64_t kFilteredColours = 4;

// The comparator-and-threshold test shared by attack and affinity; none when the values are
// unreadable (`why` says how).
std::optional<std::pair<std::int64_t, std::int64_t>> thresholdTest(const FilterValues& values,
                                                                   std::span<const std::int64_t> thresholds,
                                                                   const char*& why) {
  if (values.size() < 2) {
    why = "needs a comparator and a threshold";
    return std::nullopt;
  }
  // Here the comparator value is passed to Comp unchanged, whereas the skill slot filter adds 1
  // before checking.
  if (!Comp::isValidIndex(values[0])) {
    why = "comparator out of range";
    return std::nullopt;
  }
  if (values[1] < 0 || values[1] >= static_cast<std::int64_t>(thresholds.size())) {
    why = "threshold out of range";
    return std::nullopt;
  }
  // Example for attack: threshold value 5 picks 100.
  return std::make_pair(values[0], thresholds[static_cast<std::size_t>(values[1])]);
}

}  // namespace

// --- WeaponAttackFilter ---------------------------------------------------------------------------

std::span<const std::int64_t> WeaponAttackFilter::thresholds() {
  return kAttackThresholds;
}

ListRows WeaponAttackFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // why is changed only when thresholdTest fails, and refuse reads it only then.
  const char* why = "";
  const auto test = thresholdTest(values, thresholds(), why);
  if (!test) return refuse(why);
  const auto [index, threshold] = *test;
  return keepRows(rows, [index, threshold](const EntryRow& row) {
    // rawattack returns a plain integer, so no weapon is dropped for a missing value.
    return Comp::compare(WeaponRow::rawattack(row.table()), threshold, index);
  });
}

std::string WeaponAttackFilter::showName() const {
  return Local::tr("loc_qyrn_filter_weapon_base_attack", {.def = "基础攻击力"});
}

// --- WeaponAffinityFilter -------------------------------------------------------------------------

std::span<const std::int64_t> WeaponAffinityFilter::thresholds() {
  return kAffinityThresholds;
}

ListRows WeaponAffinityFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  const char* why = "";
  const auto test = thresholdTest(values, thresholds(), why);
  if (!test) return refuse(why);
  const auto [index, threshold] = *test;
  return keepRows(rows, [index, threshold](const EntryRow& row) {
    const std::optional<std::int64_t> affinity = intCell(WeaponRow::affinity(row.table()));
    // A weapon without a readable integer affinity is dropped.
    return affinity && Comp::compare(*affinity, threshold, index);
  });
}

std::string WeaponAffinityFilter::showName() const {
  return Local::tr("loc_qyrn_filter_weapon_affinity", {.def = "会心"});
}

// --- WeaponDefenceFilter --------------------------------------------------------------------------

ListRows WeaponDefenceFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no choice");
  const bool withBonus = values[0] == 0;
  return keepRows(rows, [withBonus](const EntryRow& row) {
    const std::int64_t defence = WeaponRow::defence(row.table());
    // A negative defence passes neither choice.
    return withBonus ? defence > 0 : defence == 0;
  });
}

std::string WeaponDefenceFilter::showName() const {
  return Local::tr("loc_qyrn_filter_weapon_defence", {.def = "防御力"});
}

// --- ElementFilter --------------------------------------------------------------------------------

ListRows ElementFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  return keepRows(rows, [this](const EntryRow& row) {
    const DataTDRow& weapon = row.table();
    const std::optional<std::int64_t> element = intCell(weapon.getField("_Attribute"));
    // The primary "_Attribute" is checked first. After that, only the first entry from
    // hasTwoElement is checked, and any later entries are ignored.
    if (element && isChosen(*element)) return true;
    const std::vector<std::int64_t> second = WeaponRow::hasTwoElement(weapon);
    return !second.empty() && isChosen(second[0]);
  });
}

std::string ElementFilter::showName() const {
  return Local::tr("loc_qyrn_filter_element", {.def = "属性"});
}

// --- WeaponMaxUpgradedFilter ----------------------------------------------------------------------

ListRows WeaponMaxUpgradedFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no choice");
  const bool finalOnes = values[0] == 0;
  return keepRows(rows, [finalOnes](const EntryRow& row) {
    const DataTDRow& weapon = row.table();
    // A weapon is final when its series id is non-zero and haseiToIds returns nothing. Series id 0
    // is never final, so choice 0 drops those weapons and any other choice keeps them.
    const bool isFinal = WeaponRow::seriesId(weapon) != 0 && WeaponRow::haseiToIds(weapon).empty();
    return isFinal == finalOnes;
  });
}

std::string WeaponMaxUpgradedFilter::showName() const {
  return Local::tr("loc_qyrn_filter_weapon_max_upgraded", {.def = "最终派生"});
}

// --- WeaponSharpnessFilter ------------------------------------------------------------------------

std::vector<std::int64_t> WeaponSharpnessFilter::getSharpness(std::span<const std::int64_t> base,
                                                              std::span<const std::int64_t> skilled,
                                                              std::int64_t level) {
  // Only the segments of the calculated sharpness are kept.
  return calcSharpness(base, skilled, level).segments;
}

ListRows WeaponSharpnessFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(3)) return refuse("needs a level, a mode and a colour");
  // Only the colour is range-checked; the level goes to calcSharpness as it is.
  if (values[2] < 0 || values[2] >= kFilteredColours) return refuse("colour out of range");
  const std::int64_t level = values[0];
  // 0 keeps weapons whose bar reaches the colour; any other value keeps those whose bar does not.
  const bool reaches = values[1] == 0;
  // Example: colour value 1 becomes bar entry 4.
  const auto colour = static_cast<std::size_t>(values[2] + kFirstFilteredColour);
  return keepRows(rows, [level, reaches, colour](const EntryRow& row) {
    const DataTDRow& weapon = row.table();
    const std::vector<std::int64_t> bar =
        getSharpness(WeaponRow::sharpnessBase(weapon), WeaponRow::sharpnessSkilled(weapon), level);
    // A bar cut short reads its missing colours as 0.
    const bool has = colour < bar.size() && bar[colour] != 0;
    return has == reaches;
  });
}

std::string WeaponSharpnessFilter::showName() const {
  return Local::tr("loc_qyrn_kireaji", {.def = "锋利度"});
}

// --- WeaponArtianFilter ---------------------------------------------------------------------------

ListRows WeaponArtianFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no choice");
  const bool artianOnes = values[0] == 0;
  return keepRows(rows, [artianOnes](const EntryRow& row) {
    // Artian status is decided from the row's integer id alone.
    return isArtianWeapon(rowIntId(row.table())) == artianOnes;
  });
}

std::string WeaponArtianFilter::showName() const {
  return Local::trArtianWeapon();
}
