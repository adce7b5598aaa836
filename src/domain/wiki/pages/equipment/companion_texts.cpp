/*
 * Turns a companion weapon row's cells into the texts of its page: the localised attack type, the
 * element line, and the affinity's tone and percent text. Cells are checked for an integer before
 * use, so a missing or non-integer cell gives "?" or no element line instead of a wrong value.
 */
#include "domain/wiki/pages/equipment/companion_texts.h"

#include <variant>

#include "domain/gamedata/local.h"
#include "domain/gamedata/otomo_row.h"

namespace {

std::optional<std::int64_t> cellInt(StoredCell cell) {
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  if (value == nullptr) return std::nullopt;
  return *value;
}

}  // namespace

std::string CompanionTexts::attackType(const DataTDRow& weapon) {
  const std::optional<std::int64_t> type = OtomoRow::weaponType(weapon);
  return type ? Local::getAttackType(*type) : "?";
}

std::optional<CompanionTexts::ElementLine> CompanionTexts::element(const DataTDRow& weapon) {
  const std::array<StoredCell, 2> cells = OtomoRow::weaponElement(weapon);
  const std::optional<std::int64_t> element = cellInt(cells[0]);
  if (!element || *element == 0) return std::nullopt;
  // A missing value cell still gives a line, which then ends in " 0".
  const std::string value = cells[1] == nullptr ? std::string("0") : tdValueToString(*cells[1]);
  return ElementLine{*element, Local::getElementTypeName(*element) + " " + value};
}

AffinityTone CompanionTexts::affinityTone(std::int64_t affinity) {
  if (affinity > 0) return AffinityTone::positive;
  if (affinity < 0) return AffinityTone::negative;
  return AffinityTone::neutral;
}

std::string CompanionTexts::affinityText(std::int64_t affinity) {
  return std::to_string(affinity) + "%";
}
