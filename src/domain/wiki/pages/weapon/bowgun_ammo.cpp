/*
 * Builds the bowgun ammunition table from a weapon's flat special list. rows() walks tableOrder()
 * and turns each kind's level code and capacity into AmmoValues. It adjusts them through Formula
 * by the fitted customisation items and marks rapid fire. fittedItems() runs slotParts(),
 * chosenPart() and partItemId() for each of the two slots to get those item ids. A caller
 * therefore works out the fitted items first and passes them to rows().
 */
#include "domain/wiki/pages/weapon/bowgun_ammo.h"

#include <algorithm>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/formula.h"

namespace {

// Missing or non-integer cells read as 0, so a bad _PatternID or _IsFirstSetting only changes
// matching and ordering.
std::int64_t bowgunInt(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

// The row id, or 0 when it is not an integer; used for tie-breaking parts and as the item id.
std::int64_t partRowId(const DataTDRow& row) {
  const auto* id = std::get_if<std::int64_t>(&row.id());
  return id == nullptr ? 0 : *id;
}

// Positions past the end read as 0, which shellLevel turns into level 0, so the row is unloadable.
std::int64_t ammoAt(std::span<const std::int64_t> list, std::size_t i) {
  return i < list.size() ? list[i] : 0;
}

}  // namespace

std::int64_t BowgunAmmo::shellLevel(std::int64_t code) {
  switch (code) {
    case -29471984:
      return 1;
    case 1468794112:
      return 2;
    case 1769455744:
      return 3;
    default:
      return 0;  // −1067201536 and any unknown code
  }
}

// A row's data position can differ from its table position; table row 3 shows item 67108932 from
// data position 5.
const std::array<BowgunAmmo::Place, BowgunAmmo::kKinds>& BowgunAmmo::tableOrder() {
  static constexpr std::array<Place, kKinds> kOrder{{
      {67108901, 0},  {67108904, 1},  {67108907, 2},  {67108932, 5},  {67108910, 3},
      {67108913, 4},  {67109044, 6},  {67108921, 12}, {67108923, 13}, {67108925, 14},
      {67108916, 7},  {67108917, 8},  {67108919, 10}, {67108918, 9},  {67108920, 11},
      {67109305, 17}, {67109303, 15}, {67109304, 16}, {67109307, 18}, {67109306, 19},
  }};
  return kOrder;
}

AmmoValue BowgunAmmo::value(std::int64_t base, std::int64_t shown) {
  AmmoValue v{base, shown, AmmoTone::same};
  // Both zero is checked first so that an absent value is greyed out instead of counting as equal;
  // base 2 with shown 3 gives raised.
  if (base == 0 && shown == 0) {
    v.tone = AmmoTone::none;
  } else if (shown > base) {
    v.tone = AmmoTone::raised;
  } else if (shown < base) {
    v.tone = AmmoTone::lowered;
  }
  return v;
}

std::vector<BowgunAmmoRow> BowgunAmmo::rows(std::span<const std::int64_t> special,
                                            std::span<const std::int64_t> fittedItems) {
  std::vector<BowgunAmmoRow> rows;
  rows.reserve(kKinds);
  for (const Place& place : tableOrder()) {
    BowgunAmmoRow row;
    row.itemId = place.itemId;
    row.dataPosition = place.dataPosition;
    const auto j = static_cast<std::size_t>(place.dataPosition);
    const std::int64_t level = shellLevel(ammoAt(special, j));
    row.loadable = level != 0;
    if (row.loadable) {
      // A capacity sits kKinds entries after its level code; data position 5 reads index 25.
      const std::int64_t capacity = ammoAt(special, kKinds + j);
      // The unadjusted level and capacity become base, and Formula's result given the fitted items
      // becomes shown.
      row.level = value(level, Formula::getBowgunAmmoLvExpand(place.itemId, fittedItems, level));
      row.capacity = value(capacity, Formula::getBowgunAmmoNumExpand(place.itemId, fittedItems, capacity));
      // The rapid flag sits at 3 × kKinds + j, index 65 for position 5, and counts only while the
      // adjusted capacity is positive.
      row.rapid = ammoAt(special, 3 * kKinds + j) == 1 && row.capacity.shown > 0;
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<const DataTDRow*> BowgunAmmo::slotParts(const DataTDRow& weapon,
                                                    std::span<const std::int64_t> special, int slot) {
  std::vector<const DataTDRow*> parts;
  // Slot patterns follow the four 20-entry blocks, at index 80 or 81; a shorter list yields no
  // parts.
  const std::size_t patternAt = 4 * kKinds + static_cast<std::size_t>(slot);
  if (patternAt >= special.size()) return parts;
  const std::int64_t pattern = special[patternAt];
  const std::vector<DataTDRow*>* related = weapon.related("bowguncustomizedata");
  if (related == nullptr) return parts;
  for (const DataTDRow* part : *related) {
    if (bowgunInt(*part, "_PatternID") == pattern) parts.push_back(part);
  }
  // Because the sort is stable, parts with equal flags and ids keep their related-row order.
  std::stable_sort(parts.begin(), parts.end(), [](const DataTDRow* a, const DataTDRow* b) {
    const std::int64_t firstA = bowgunInt(*a, "_IsFirstSetting");
    const std::int64_t firstB = bowgunInt(*b, "_IsFirstSetting");
    return firstA != firstB ? firstA > firstB : partRowId(*a) < partRowId(*b);
  });
  return parts;
}

const DataTDRow* BowgunAmmo::chosenPart(const std::vector<const DataTDRow*>& parts, std::int64_t choice) {
  if (parts.empty()) return nullptr;
  // A negative or too-large choice falls back to the first part; choice 5 with three parts picks
  // part 0.
  const bool inRange = choice >= 0 && static_cast<std::size_t>(choice) < parts.size();
  return parts[inRange ? static_cast<std::size_t>(choice) : 0];
}

std::int64_t BowgunAmmo::partItemId(const DataTDRow& part) {
  const std::vector<DataTDRow*>* items = part.related("bowguncustomizeitemdata");
  // The first related item row's id is the item id; later rows are ignored.
  return items == nullptr || items->empty() ? 0 : partRowId(*items->front());
}

std::vector<std::int64_t> BowgunAmmo::fittedItems(const DataTDRow& weapon,
                                                  std::span<const std::int64_t> special,
                                                  const std::array<std::int64_t, 2>& choices) {
  std::vector<std::int64_t> fitted;
  // Slots are visited 0 then 1, and a part whose item id is 0 is dropped, so the result has zero
  // to two entries.
  for (int slot = 0; slot < 2; ++slot) {
    const DataTDRow* part = chosenPart(slotParts(weapon, special, slot), choices[slot]);
    if (part == nullptr) continue;
    if (const std::int64_t item = partItemId(*part); item != 0) fitted.push_back(item);
  }
  return fitted;
}
