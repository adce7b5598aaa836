#include "domain/gamedata/user_talisman_data.h"

#include "domain/gamedata/user_data.h"

void UserTalismanData::reset() {
  clearGear();
  skills.clear();
  slotType.assign(3, 0);
  rarity = kRarityNotSet;
}

void UserTalismanData::changeGear(std::int64_t id, bool customTalisman) {
  if (id == 0) return reset();
  custom = customTalisman;
  skills.clear();
  if (customTalisman) {
    const auto userData = UserData::current();
    if (const auto owned = userData ? userData->getTalisman(id) : nullptr) {
      rarity = owned->rarity;
      // Empty entries (skill id 0) of the collection's fixed three are no skills of the slot.
      for (const SkillCondition& s : owned->skills) {
        if (s.skillId != 0) skills.emplace_back(s.skillId, s.level);
      }
      slots.assign(3, 0);
      slotType.assign(3, 0);
      for (std::size_t i = 0; i < 3 && i < owned->slots.size(); ++i) {
        const std::int64_t value = owned->slots[i];
        slotType[i] = value >= 5 ? 1 : 0;
        slots[i] = value >= 5 ? value - 4 : value;
      }
    }
  }
  gearId = id;
  reassembleGems();
}

std::array<std::int64_t, 3> UserTalismanData::gearSlotSizes() const {
  // A catalogue talisman has no slots; a custom one carries its own.
  return custom ? ownSlots() : std::array<std::int64_t, 3>{};
}
