// The armour choosers' base: every armour piece, ordered as the wiki list orders them, with the
// starred, slot, part and rarity filters. Its custom kind lists the same table (custom pieces
// carry the id of the piece they were made from) with the slot, part and rarity filters, which are
// the very objects of the game kind, so their settings hold in both. Every opening starts from
// reset filters.
#pragma once

#include <optional>

#include "domain/wiki/choose/custom_mode_choose_delegate.h"

class ArmorChooseDelegateBase : public CustomModeChooseDelegate {
 public:
  // Always the armour entry, whatever the address's table.
  std::shared_ptr<DataEntryBase> handler() const override;
  ListRows data() const override;
  // Name, series name, skills with levels, id.
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  // "_Index" descending, then id ascending.
  void organize(ListRows& rows) const override;
  void initFilters() override;
  // Spacer, filter, star.
  std::vector<ListHeaderButton> headerButtons() const override;

 protected:
  std::string_view rowKind() const override { return custom ? "customarmor" : "armor"; }
  bool resetsFilters() const override { return true; }
  // The armour part (0–4) of the piece; none, with a log line, for an id the table lacks or a
  // row whose part is out of range.
  static std::optional<std::size_t> partOf(std::int64_t id);
};
