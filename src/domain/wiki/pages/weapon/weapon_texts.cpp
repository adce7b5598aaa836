/*
 * Formats weapon-page labels from raw numbers. coatingRows relies on coatingDataPosition to
 * reorder the bow's loading list before reading it.
 */
#include "domain/wiki/pages/weapon/weapon_texts.h"

#include "domain/gamedata/local.h"

std::string WeaponTexts::slashAxePhial(std::int64_t phialType, std::int64_t value) {
  std::string text = Local::getSlashAxeAmmoType(phialType);
  // Phial type 2 with value 5 reads the phial name followed by " 50".
  if (phialType > 1) text += " " + std::to_string(value * 10);
  return text;
}

std::string WeaponTexts::shellingLevel(std::int64_t level) {
  return "Lv" + std::to_string(level);
}

std::string WeaponTexts::kinsectLevel(std::int64_t level) {
  return "Lv" + std::to_string(level + 1);
}

int WeaponTexts::coatingDataPosition(int row) {
  static constexpr int kPositions[] = {0, 1, 2, 4, 3, 5, 6, 7};
  // Rows outside 0–7 map to themselves.
  return row >= 0 && row < 8 ? kPositions[row] : row;
}

std::array<bool, 8> WeaponTexts::coatingRows(const std::vector<std::int64_t>& loadable) {
  std::array<bool, 8> rows{};
  for (int row = 0; row < 8; ++row) {
    const auto position = static_cast<std::size_t>(coatingDataPosition(row));
    // Only an entry equal to exactly 1 counts as usable. For example, shown row 3 reads
    // loadable[4].
    rows[row] = position < loadable.size() && loadable[position] == 1;
  }
  return rows;
}
