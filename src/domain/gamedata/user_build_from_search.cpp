// UserBuild::fromBuild: the saved-build record of one search result, and the decoration sizes and
// kinds it (and re-seating after a gear change) seats by.
#include <algorithm>
#include <string>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gear_slot_info.h"
#include "base/buildsim/records/gem_info.h"
#include "base/buildsim/records/gem_prepare_data.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/user_build.h"

namespace {

const Logger& recordLog() {
  return Logger::get("UserBuild");
}

// A function-local static holds what setTemplateSourceLookup installs; while it is empty, template
// decorations are skipped.
UserBuild::TemplateSourceLookup& templateSource() {
  static UserBuild::TemplateSourceLookup lookup;
  return lookup;
}

// The slot a search position goes to: armour 0-4 stay, the talisman (5) goes to 7, the weapon (6)
// to the main weapon.
std::size_t targetSlot(std::size_t position) {
  // Positions 0-4 map to themselves, 5 maps to slot 7, and every other position maps to slot 5, so
  // nothing is ever placed in slot 6.
  if (position < 5) return position;
  return position == 5 ? UserBuild::kTalisman : UserBuild::kMainWeapon;
}

// Whether a record may sit in that slot: positions never change their record class.
bool fitsSlot(const UserDataProtocol& record, std::size_t slot) {
  // A dynamic_cast to a pointer gives null on a mismatch, so the check needs no exception
  // handling.
  if (slot < 5) return dynamic_cast<const UserArmorData*>(&record) != nullptr;
  if (slot == UserBuild::kTalisman) return dynamic_cast<const UserTalismanData*>(&record) != nullptr;
  return dynamic_cast<const UserWeaponData*>(&record) != nullptr;
}

// Places decorations (smallest first) into slots (smallest first) with one cursor that only moves
// forward: a slot skipped as too small is not looked at again, and what is left when the slots
// run out is discarded.
void seat(const std::vector<GemInfo>& gems, const std::vector<GearSlotInfo>& slots, UserBuild& build) {
  std::size_t cursor = 0;
  for (const GemInfo& gem : gems) {
    for (std::int64_t n = 0; n < gem.count; ++n) {
      while (cursor < slots.size() && slots[cursor].slotSize < gem.gemSize) ++cursor;
      // Out of slots: every remaining decoration of this kind is dropped, later counts included.
      if (cursor == slots.size()) return;
      const GearSlotInfo& slot = slots[cursor++];
      // slot.part holds the target slot index, not the record's part, so it addresses gears
      // directly.
      build.gears[static_cast<std::size_t>(slot.part)]->gems[static_cast<std::size_t>(slot.slotIndex)] =
          gem.gemId;
    }
  }
}

std::string listText(const std::vector<GemInfo>& gems) {
  std::string out = "[";
  // Every element is followed by ", ", the last one included, so the text looks like "[a, b, ]".
  for (const GemInfo& g : gems) out += g.toString(nullptr) + ", ";
  return out + "]";
}

std::string listText(const std::vector<GearSlotInfo>& slots) {
  std::string out = "[";
  for (const GearSlotInfo& s : slots) out += s.toString() + ", ";
  return out + "]";
}

}  // namespace

void UserBuild::setTemplateSourceLookup(TemplateSourceLookup lookup) {
  templateSource() = std::move(lookup);
}

std::optional<UserBuild::DecorFit> UserBuild::decorationFit(std::int64_t decorationId) {
  if (decorationId < 0) {
    // Negative ids are templates and are resolved only through the installed lookup; with none
    // installed, `source` is empty and a warning is logged.
    const auto source = templateSource() ? templateSource()(decorationId) : std::nullopt;
    if (!source) {
      recordLog().warning("template decoration " + std::to_string(decorationId) + " has no source; skipped");
      return std::nullopt;
    }
    return DecorFit{source->gemSize, source->decorType};
  }
  const DataTDRow* row = Cache::getTableRowByIDSafely("accessorydata", decorationId);
  if (row == nullptr) {
    recordLog().warning("decoration " + std::to_string(decorationId) + " has no row; skipped");
    return std::nullopt;
  }
  const TdValue* size = DecorRow::size(*row);
  const auto* value = size == nullptr ? nullptr : std::get_if<std::int64_t>(size);
  // A size cell that is missing or not an integer counts as 0, which fits any collected slot,
  // since only slot levels above 0 are collected.
  return DecorFit{value ? *value : 0, DecorRow::decorType(*row)};
}

std::shared_ptr<UserBuild> UserBuild::fromBuild(const GearBuild& found) {
  auto build = std::make_shared<UserBuild>();
  std::vector<GearSlotInfo> armorSlots;
  std::vector<GearSlotInfo> weaponSlots;
  for (std::size_t i = 0; i < GearBuild::kPositions; ++i) {
    const std::size_t target = targetSlot(i);
    // The part is set on the default record first, so a slot left empty (null gear or wrong class)
    // still carries its search position; the talisman slot gets none.
    if (target != kTalisman) build->gears[target]->part = static_cast<std::int64_t>(i);
    const GearPtr& gear = found.gears[i];
    if (!gear) {
      consolePrint("gd is null! " + std::to_string(i));
      continue;
    }
    std::unique_ptr<UserDataProtocol> record = UserDataProtocol::fromGear(*gear);
    // A record of the wrong class is not stored, because armor(), weapon() and talisman() downcast
    // by position.
    if (fitsSlot(*record, target)) {
      build->gears[target] = std::move(record);
    } else {
      recordLog().warning("search position " + std::to_string(i) + " holds gear of another kind; left empty");
    }
    // Slots are collected even when the record was rejected; a level of 0 or below means no slot.
    for (std::size_t j = 0; j < 3; ++j) {
      if (gear->slotLevel[j] <= 0) continue;
      GearSlotInfo slot;
      slot.part = static_cast<std::int64_t>(target);
      slot.slotIndex = static_cast<std::int64_t>(j);
      slot.slotSize = gear->slotLevel[j];
      // Weapon-position slots are weapon kind, and so are talisman slots whose slotType is 1; all
      // other slots are armour kind.
      const bool weaponKind = target == kMainWeapon || (target == kTalisman && gear->slotType[j] == 1);
      (weaponKind ? weaponSlots : armorSlots).push_back(slot);
    }
  }

  std::vector<GemInfo> armorGems;
  std::vector<GemInfo> weaponGems;
  for (const auto& [id, count] : found.gems) {
    // Unknown decorations are skipped; decorationFit has already logged them.
    const auto fit = decorationFit(id);
    if (!fit) continue;
    GemInfo gem;
    gem.gemId = id;
    gem.gemSize = fit->size;
    gem.count = count;
    gem.decorType = fit->decorType;
    (gem.decorType != 0 ? armorGems : weaponGems).push_back(gem);
  }

  const auto bySize = [](const GemInfo& a, const GemInfo& b) { return a.gemSize < b.gemSize; };
  // stable_sort keeps the order of found.gems among equal sizes, so ties are seated the same way
  // on every run.
  std::stable_sort(armorGems.begin(), armorGems.end(), bySize);
  std::stable_sort(weaponGems.begin(), weaponGems.end(), bySize);
  const auto slotOrder = [](const GearSlotInfo& a, const GearSlotInfo& b) {
    // Slots are ordered by size, then slot, then index: (2, slot 0, index 1) comes before (2, slot
    // 3, index 0), which comes before (3, slot 1, index 0).
    return std::tie(a.slotSize, a.part, a.slotIndex) < std::tie(b.slotSize, b.part, b.slotIndex);
  };
  std::sort(armorSlots.begin(), armorSlots.end(), slotOrder);
  std::sort(weaponSlots.begin(), weaponSlots.end(), slotOrder);

  // The two kinds never share slots, and each gets its own cursor.
  seat(armorGems, armorSlots, *build);
  seat(weaponGems, weaponSlots, *build);

  consolePrint("armor gems: " + listText(armorGems));
  consolePrint("weapon gems: " + listText(weaponGems));
  consolePrint("armor slots: " + listText(armorSlots));
  consolePrint("weapon slots: " + listText(weaponSlots));
  // Prints the final seating of all eight slots to the console.
  for (std::size_t s = 0; s < kSlots; ++s) {
    const UserDataProtocol& slot = *build->gears[s];
    std::string gems;
    for (const std::int64_t g : slot.gems) gems += std::to_string(g) + " ";
    consolePrint("gear: " + std::to_string(slot.part) + " gem: " + gems +
                 " custom: " + (slot.custom ? "true" : "false"));
  }
  return build;
}
