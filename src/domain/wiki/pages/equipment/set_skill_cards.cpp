/*
 * Builds the set-skill cards of an armour series in two passes: first a five-cell table of skill
 * ids by armour part, then one card per distinct skill with a bit for every part that carries it.
 */
#include "domain/wiki/pages/equipment/set_skill_cards.h"

#include <algorithm>
#include <array>

#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/armor_row.h"

std::vector<SetSkillCard> setSkillCards(const std::vector<DataTDRow*>& pieces, int skillIndex) {
  constexpr int kParts = 5;
  std::array<std::int64_t, kParts> cells{};
  for (const DataTDRow* piece : pieces) {
    try {
      const std::int64_t part = ArmorRow::armorType(*piece);
      if (part < 0 || part >= kParts) {
        Logger::get("wiki.pages")
            .warning("armour " + rowread::idText(*piece) + " has part " + std::to_string(part) +
                     ": left out of the set skills");
        continue;
      }
      const std::int64_t skill = ArmorRow::skillId(*piece, skillIndex);
      if (skill != 0) cells[static_cast<std::size_t>(part)] = skill;
    } catch (const DataError& e) {
      Logger::get("wiki.pages")
          .warning("armour " + rowread::idText(*piece) + " left out of the set skills: " + e.what());
    }
  }
  std::vector<SetSkillCard> cards;
  for (int p = 0; p < kParts; ++p) {
    const std::int64_t skill = cells[static_cast<std::size_t>(p)];
    if (skill == 0) continue;
    auto card =
        std::find_if(cards.begin(), cards.end(), [&](const SetSkillCard& c) { return c.skillId == skill; });
    if (card == cards.end()) card = cards.insert(cards.end(), {skill, 0});
    // Example: cells A, A, B, 0, A give card A with mask 0b10011 (19), then card B with mask 0b100
    // (4).
    card->partMask |= 1 << p;
  }
  return cards;
}
