// One gear slot of a saved build. The three slot records (armour, weapon, talisman) extend it.
//
// A slot is identified by its index in the build, never by `part`. The gear pickers call the
// records' `changeGear` and `reset`; a gear change re-seats the slot's decorations
// (`reassembleGems`) into the new gear's slots, smallest first, discarding what no longer fits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GearData;

class UserDataProtocol {
 public:
  // User-made gear: a talisman of the user's collection, or a custom armour piece.
  bool custom = false;
  // Row id in the slot's table; 0 an empty slot, -1 a template known only by its slot sizes.
  std::int64_t gearId = 0;
  // Decoration id per slot position; 0 none, negative a template decoration.
  std::vector<std::int64_t> gems{0, 0, 0};
  // Slot size per position (0 none, 1-4); read for templates and custom talismans only.
  std::vector<std::int64_t> slots{0, 0, 0};
  // The slot's position in the build.
  std::int64_t part = 0;

  UserDataProtocol() = default;
  explicit UserDataProtocol(std::int64_t part) : part(part) {}
  virtual ~UserDataProtocol() = default;
  UserDataProtocol(const UserDataProtocol&) = default;
  UserDataProtocol& operator=(const UserDataProtocol&) = default;

  virtual bool isEmpty() const { return gearId == 0; }

  // Re-seats the decorations after the gear changed: nothing for an empty slot; otherwise the
  // decorations, smallest first (equal sizes in slot order), each go into the smallest free slot
  // of the gear that is large enough and of the decoration's kind; what finds none is discarded.
  // A decoration the tables do not know is dropped, and gear without a table row counts as
  // slotless, each with a log line.
  void reassembleGems();

  // The slot record of one search-side gear record (search positions 0-4 armour, 5 talisman,
  // 6 weapon): a UserTalismanData for position 5, a UserWeaponData for weapons and template
  // weapons, else a UserArmorData. A custom armour piece gives an empty armour slot.
  static std::unique_ptr<UserDataProtocol> fromGear(const GearData& gear);

  // Slot kinds: kind 0 (armour-type) takes armour decorations, kind 1 weapon decorations.
  static constexpr std::int64_t kArmorKind = 0;
  static constexpr std::int64_t kWeaponKind = 1;

 protected:
  // What every reset clears: no gear, decorations or slot sizes, not custom.
  void clearGear();
  // The sizes of the current gear's three slots, as reassembleGems seats into them.
  virtual std::array<std::int64_t, 3> gearSlotSizes() const;
  // The kind of slot position i.
  virtual std::int64_t slotKind(std::size_t i) const { return kArmorKind; }
  // The own `slots`, missing entries 0.
  std::array<std::int64_t, 3> ownSlots() const;
  // "_SlotLevel" of the gear's row in `table`; no slots, with a log line, when the tables lack
  // the row.
  std::array<std::int64_t, 3> rowSlotSizes(const char* table) const;
};
