/*
 * Holds the shared behaviour of a build's gear-slot records: clearing, reading slot sizes from the
 * record or a table row, re-seating decorations after a gear change, and making the right slot
 * record from a search-side gear record. reassembleGems gathers the current decorations and gets
 * the slot sizes from ownSlots for templates or from gearSlotSizes otherwise. It then asks
 * slotKind for each position and refits the decorations greedily. Subclasses may override
 * gearSlotSizes and slotKind; the base versions give three empty slots and the armour kind for
 * every position.
 */
#include "domain/gamedata/user_data_protocol.h"

#include <algorithm>
#include <string>

#include "base/buildsim/records/gear_data.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_armor_data.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman_data.h"
#include "domain/gamedata/user_weapon_data.h"

namespace {

const Logger& slotLog() {
  return Logger::get("UserBuild");
}

}  // namespace

void UserDataProtocol::clearGear() {
  gearId = 0;
  // Both vectors are reset to exactly three zeros, the count the other methods index up to.
  gems.assign(3, 0);
  slots.assign(3, 0);
  custom = false;
}

std::array<std::int64_t, 3> UserDataProtocol::ownSlots() const {
  std::array<std::int64_t, 3> out{};
  // At most three entries are copied, and a shorter `slots` leaves the rest 0, so {2} gives
  // {2,0,0}.
  for (std::size_t i = 0; i < 3 && i < slots.size(); ++i) out[i] = slots[i];
  return out;
}

std::array<std::int64_t, 3> UserDataProtocol::gearSlotSizes() const {
  return {};
}

std::array<std::int64_t, 3> UserDataProtocol::rowSlotSizes(const char* table) const {
  std::array<std::int64_t, 3> out{};
  const DataTDRow* row = Cache::getTableRowByIDSafely(table, gearId);
  if (row == nullptr) {
    slotLog().warning(std::string(table) + " has no row " + std::to_string(gearId) +
                      "; its slots count as none");
    return out;
  }
  const TdValue* cell = row->getField("_SlotLevel");
  // A missing cell, or one that is not an integer list, counts as no slots without a log line.
  const auto* sizes = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  if (sizes == nullptr) return out;
  for (std::size_t i = 0; i < 3 && i < sizes->size(); ++i) out[i] = (*sizes)[i];
  return out;
}

void UserDataProtocol::reassembleGems() {
  // An empty slot keeps its gems untouched.
  if (isEmpty()) return;

  struct Gem {
    std::int64_t id;
    std::int64_t size;
    std::int64_t decorType;
  };
  std::vector<Gem> held;
  for (std::size_t i = 0; i < 3 && i < gems.size(); ++i) {
    if (gems[i] == 0) continue;
    // A decoration that decorationFit cannot describe is dropped, because gems is cleared below
    // and only the held decorations are written back.
    if (const auto fit = UserBuild::decorationFit(gems[i]))
      held.push_back({gems[i], fit->size, fit->decorType});
  }
  // For example, sizes {2,1,2} at positions 0 to 2 are tried in the order position 1, position 0,
  // position 2.
  std::stable_sort(held.begin(), held.end(), [](const Gem& a, const Gem& b) { return a.size < b.size; });

  struct Entry {
    std::size_t index;
    std::int64_t size;
    std::int64_t kind;
  };
  // Templates, with gearId -1, use their own recorded sizes, while real gear asks the virtual
  // gearSlotSizes.
  const std::array<std::int64_t, 3> sizes = gearId == -1 ? ownSlots() : gearSlotSizes();
  std::vector<Entry> free;
  for (std::size_t i = 0; i < 3; ++i) free.push_back({i, sizes[i], slotKind(i)});
  // Free slots are sorted in ascending size, so find_if picks the smallest one that fits. For
  // example, with free sizes {1,2,3}, a size-2 decoration takes the 2 and leaves the 3.
  std::stable_sort(free.begin(), free.end(), [](const Entry& a, const Entry& b) { return a.size < b.size; });

  gems.assign(3, 0);
  for (const Gem& gem : held) {
    // Armour-type slots (kind 0) take armour decorations (type 1), weapon-type slots the others.
    const std::int64_t wantedKind = gem.decorType == 1 ? kArmorKind : gem.decorType == 0 ? kWeaponKind : -1;
    const auto it = std::find_if(free.begin(), free.end(),
                                 [&](const Entry& e) { return e.size >= gem.size && e.kind == wantedKind; });
    if (it == free.end()) continue;
    gems[it->index] = gem.id;
    // Erasing the entry keeps the slot from taking a second decoration.
    free.erase(it);
  }
}

std::unique_ptr<UserDataProtocol> UserDataProtocol::fromGear(const GearData& gear) {
  const auto levels = [&gear] {
    return std::vector<std::int64_t>(gear.slotLevel.begin(), gear.slotLevel.end());
  };
  if (gear.gearDataType == GearData::kWeapon) {
    // A real weapon is built with 6 and keeps only its gearId, so its slots and gems stay at their
    // defaults.
    auto weapon = std::make_unique<UserWeaponData>(6);
    weapon->gearId = gear.gearId;
    return weapon;
  }
  if (gear.gearDataType == GearData::kTemplate) {
    if (gear.part == 6) {
      const auto* t = dynamic_cast<const GearTemplateData*>(&gear);
      auto weapon = std::make_unique<UserWeaponData>(UserWeaponData::templateOf(t ? t->weaponType : 0));
      // A gearId of -1 makes reassembleGems read this record's own `slots` instead of a table row.
      weapon->gearId = -1;
      weapon->part = 6;
      weapon->slots = levels();
      return weapon;
    }
    if (gear.part == 5) {
      auto charm = std::make_unique<UserTalismanData>();
      charm->gearId = -1;
      charm->slots = levels();
      charm->slotType.assign(gear.slotType.begin(), gear.slotType.end());
      return charm;
    }
    auto armor = std::make_unique<UserArmorData>(gear.part);
    armor->gearId = -1;
    armor->slots = levels();
    return armor;
  }
  if (gear.part == 5) {
    auto charm = std::make_unique<UserTalismanData>();
    charm->gearId = gear.gearId;
    if (gear.custom) {
      charm->custom = true;
      const auto userData = UserData::current();
      // The rarity comes from the user's talisman with the same id; it is 0 when there is no
      // current user data or no such talisman.
      const auto owned = userData ? userData->getTalisman(gear.gearId) : nullptr;
      charm->rarity = owned ? owned->rarity : 0;
      charm->slots = levels();
      charm->slotType.assign(gear.slotType.begin(), gear.slotType.end());
      for (const auto& [skill, level] : gear.skills) charm->skills.emplace_back(skill, level);
    }
    return charm;
  }
  // `gear.part` is passed on unchanged as the armour slot's part.
  auto armor = std::make_unique<UserArmorData>(gear.part);
  // A custom armour piece of the search has nothing a saved build can hold.
  if (!gear.custom) armor->gearId = gear.gearId;
  return armor;
}
