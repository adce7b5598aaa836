// The talisman choosers' base: the game's talismans, or in custom mode the user's saved ones, with
// a header button that switches between the two. Each kind has its own filters (starred and
// rarity; starred, rarity and slots for saved talismans), and an opening keeps every setting the
// new address does not name, in both kinds, so what the user set survives a reopen.
#pragma once

#include <memory>
#include <vector>

#include "domain/wiki/choose/custom_mode_choose_delegate.h"

class UserTalisman;

class AmuletChooseDelegateBase : public CustomModeChooseDelegate {
 public:
  // The saved-talisman entry in custom mode, else the talisman entry.
  std::shared_ptr<DataEntryBase> handler() const override;
  // Custom mode: the user's saved talismans in their order (none without user data); else every
  // game talisman.
  ListRows data() const override;
  // Custom mode: the rarity's talisman name, then the first three skills with their levels ("" for
  // a talisman no longer saved). Game mode: as the wiki talisman list.
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  // Custom mode: sort id descending, then id ascending; game mode: "_Index" descending, then id.
  void organize(ListRows& rows) const override;
  void initFilters() override;
  // Spacer, custom button, filter, star.
  std::vector<ListHeaderButton> headerButtons() const override;
  // The custom button: the other kind's rows, entry, filters and order at once.
  void switchCustomMode() override;

 protected:
  std::string_view rowKind() const override { return custom ? "customamulet" : "amuletdata"; }
  bool resetsFilters() const override { return false; }

 private:
  // The saved talismans the rows point into: kept alive while the rows may be shown, so a sync
  // that replaces the user's list never leaves a card reading a freed talisman.
  mutable std::vector<std::shared_ptr<UserTalisman>> shownTalismans_;
};
