// A chooser: a list in choose mode. Its cards show whether their entry is chosen, and choosing or
// unchoosing one writes straight into an object another part of the program owns (the build being
// edited, the saved search conditions, the decoration limits, the craft-weapon editor); nothing
// is handed back to the page that opened it.
//
// The base has no state of its own beyond the deferral of `chooseAll`. A chooser overrides
// `isChosen` and `choose` (and `selection` when its cards show a number), plus what its route
// needs (`parseDelegateParams`, `updateFilters`, `headerButtons`); after each write it calls
// `written`, which runs the target's after-write step (`afterWrite`: store the search conditions,
// tell the build editor, restart the decoration save…). Plain C++; interface thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "domain/wiki/lists/list_delegate.h"

class ChooseDelegate : public ListDelegate {
 public:
  // Choose mode.
  int delegateType() const override { return 1; }

  // Makes the entry chosen (`chosen` true) or not, writes the target, fires the card signal of
  // every entry whose mark changed and runs the target's after-write step. `data` belongs to the
  // chooser: the level or number set on a numeric card's line; other choosers ignore it.
  virtual void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) {}
  // −1 when the entry is not chosen, else where it sits in the target (an index, a gear slot, 0
  // for a single value). Callers test against −1, except numeric cards, which pass it on to
  // `selection`.
  virtual std::int64_t isChosen(std::int64_t id) const = 0;
  // The number a numeric card shows for the selection entry at `index` (isChosen's answer): the
  // wanted level of a skill, the owned count of a decoration. 0 for choosers without numbers.
  virtual std::int64_t selection(std::int64_t index) const { return 0; }

  // The select-all button: chooses every shown entry that is not chosen, in order, or, when all
  // are, unchooses every one. Nothing for an empty list. Each entry fires its own signal; the
  // after-write step runs once, after the last entry (same final state, one store).
  void chooseAll();
  // Whether the select-all mark is on: the shown list is not empty and all of it is chosen.
  bool allChosen() const;

  // Choosers with two kinds of rows (the game's talismans and the user's): whether the user's
  // are shown, and the header button's switch between them. Others have one kind.
  virtual bool customMode() const { return false; }
  virtual void switchCustomMode() {}

 protected:
  // The target's after-write step.
  virtual void afterWrite() {}
  // A write is done: runs afterWrite now, or once at the end of chooseAll.
  void written();

 private:
  bool deferWrites_ = false;
  bool writePending_ = false;
};
