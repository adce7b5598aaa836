// What the armour and talisman choosers share: two kinds of rows, the game's pieces and custom
// ones (custom armour pieces, the user's saved talismans), each with its own filter list. The
// address's "custom" switches the kind ("1" custom, any other text the game's); without it the
// kind stays as the last opening left it. In the search conditions a custom piece is written as
// the negative of its id (`signedId`).
#pragma once

#include <array>
#include <string_view>

#include "domain/wiki/lists/choose_delegate.h"

class CustomModeChooseDelegate : public ChooseDelegate {
 public:
  // Custom pieces are shown; false when the chooser is made.
  bool custom = false;
  // The filter list of each kind: [0] game pieces, [1] custom pieces.
  std::array<FilterList, 2> filtersByMode;

  // The current kind's list becomes `filters`, each filter told the kind of rows (`rowKind`).
  void updateFilters() override;
  // "custom" when the address has it; the cards subscribe anew.
  void parseDelegateParams(const ListQuery& query) override;
  // updateFilters; then in both kinds' lists each filter reset (when `resetsFilters`) and preset
  // from its parameter; then the keyword, as every list does.
  void parseFilterParams(const ListQuery& query) override;
  bool customMode() const override { return custom; }

  // The id as the search conditions write it: −id for a custom piece.
  std::int64_t signedId(std::int64_t id) const { return custom ? -id : id; }

 protected:
  // The row kind the filters read ("customarmor", "amuletdata", …).
  virtual std::string_view rowKind() const = 0;
  // Whether an opening starts from reset filters (armour) or keeps what the user set (talismans).
  virtual bool resetsFilters() const = 0;
  // Fires the card signal of the entry an old signed value stood for, when it is of the kind shown
  // (a game piece in game mode, a custom one in custom mode); 0 stands for nothing.
  void stateOfSigned(std::int64_t old);
  // A lock entry of the search conditions takes the piece: the old entry's card loses its mark
  // (when of the kind shown), then on a tick the entry becomes the signed id, on an untick 0.
  void lockInto(std::int64_t& entry, std::int64_t id, bool chosen);
};
