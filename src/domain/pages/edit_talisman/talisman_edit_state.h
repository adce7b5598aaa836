// The talisman editor's state: the working copy of one talisman and every edit the page offers on
// it, without the page.
//
// The copy is never a talisman of the collection: the editor opens a copy, and only a successful
// save puts it there. Every edit sets the copy's `modified`; only a save and Reset clear it. Slot
// values follow the saved-talisman record: 0 none, 1 to 4 an ordinary slot of that size, 5 to 8 a
// weapon-kind slot of size value − 4; the editor offers sizes 0 to 3.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/flow/flow_state.h"

class UserTalisman;

class PageSubEditTalismanState {
 public:
  // The sizes a slot can be given.
  static constexpr int kMaxSize = 3;
  // The rarities the name group offers.
  static constexpr std::array<int, 4> kRarities{4, 5, 6, 7};

  // One entry of the skills group: a category caption (skillId 0) or a skill.
  struct SkillEntry {
    std::int64_t skillId = 0;
    std::int64_t category = 0;
  };

  // The working copy: a copy of the saved talisman `id` when `id` is not 0 (none when the
  // collection has no such talisman), else a copy of `imported` when given, else a new talisman of
  // `rarity`.
  static std::shared_ptr<UserTalisman> openWorkingCopy(
      std::int64_t id, const std::shared_ptr<UserTalisman>& imported,
      const std::vector<std::shared_ptr<UserTalisman>>& saved, std::int64_t rarity);
  // Empties each skill entry whose skill the game data does not know (an address anyone can edit
  // may name any id); returns how many it emptied.
  static std::size_t clearUnknownSkills(UserTalisman& talisman);
  // The skills group: every skill whose lowest cap is above 0, by the category's place in the skill
  // lists' category order, then by id, a caption before each category.
  static std::vector<SkillEntry> skillEntries();
  // A slot value's size: the value below 5, else value − 4.
  static int realSize(std::int64_t value) { return static_cast<int>(value < 5 ? value : value - 4); }

  explicit PageSubEditTalismanState(std::shared_ptr<UserTalisman> talisman, bool quickEdit = true);

  const std::shared_ptr<UserTalisman>& talisman() const { return talisman_; }
  // Starts over on `talisman` (save and continue); the weapon-kind markers stay.
  void replaceTalisman(std::shared_ptr<UserTalisman> talisman);
  int selectedSkill() const { return selected_; }
  void selectSkill(int index);
  bool weaponKind(int slot) const { return markers_.at(static_cast<std::size_t>(slot)); }
  bool quickEdit() const { return quickEdit_; }
  void setQuickEdit(bool on) { quickEdit_ = on; }

  // --- Edits ----------------------------------------------------------------------------------
  void chooseRarity(std::int64_t rarity);
  // Puts skill `skillId` at its lowest cap into the selected entry, emptying any other entry that
  // holds it, and moves the selection to the first empty entry (the last when none is). True when
  // the pick filled the last entry after the first two were set, the moment the editor moves on to
  // the slots (only with quick edit on).
  bool pickSkill(std::int64_t skillId);
  // Empties skill `index` and selects it.
  void clearSkill(int index);
  // Sets the level of skill `index`; the selected entry stays as it was.
  void setSkillLevel(int index, std::int64_t level);
  // The value a choice of `size` stores in slot `slot` (the slot's kind).
  std::int64_t choiceValue(int slot, int size) const;
  // A size is offered only when no earlier slot is smaller.
  bool sizeEnabled(int slot, int size) const;
  // Slot `slot` takes `size`; later larger slots shrink to it, each in its own kind. A size that is
  // not enabled changes nothing (false).
  bool chooseSlotSize(int slot, int size);
  // Flips the slot's kind marker; a slot that is not empty moves to the other kind, same size.
  void flipKind(int slot);
  // Rarity `rarity`, skills 0 and 1 and the slots emptied, the first skill selected, not modified.
  // Skill 2 and the kind markers stay.
  void reset(std::int64_t rarity);

  // Fired when the slots change; the slots group rebuilds on it.
  FlowVoid slotsChanged;

 private:
  void takeMarkers();

  std::shared_ptr<UserTalisman> talisman_;
  int selected_ = 0;
  std::array<bool, 3> markers_{};
  bool quickEdit_;
};
