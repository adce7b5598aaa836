// The default gear search. Each level first settles the weapon-skill decorations (once per
// branch) and tries to finish the build with decorations alone; otherwise it walks the candidate
// list, places each acceptable candidate into its empty part, lets a child level go on, and takes
// the candidate out again. While the weapon-skill decorations are not found, a level only tries
// candidates that add weapon-skill value.
#pragma once

#include "domain/buildsim/engine/recursive_operation.h"

class RecursiveOperationV5 final : public RecursiveOperation {
 public:
  static constexpr int kWeaponPhase = 110;
  static constexpr int kWeaponStage = 102;

  using RecursiveOperation::RecursiveOperation;

  void reset(std::int64_t endIndex, std::array<double, 2> requiredSv, std::int64_t startIndex) override;

  // This level found the weapon-skill decorations itself: its walk starts at the first
  // candidate without weapon-skill value.
  bool weaponSetFoundHere = false;

 protected:
  int firstSearchState() const override { return kWeaponPhase; }
  int candidateState() const override { return kWeaponStage; }
  Step variantState() override;
  void onTakenOut(std::size_t part) override;
  // onTakenOut once the weapon-skill decorations are found: clears them when they counted on the
  // gear of `part`.
  void clearWeaponSetOf(std::size_t part);
  // Whether no build can come out of this level's walk from `start` on (WalkBound).
  bool walkCannotComplete(std::int64_t start);
  // The states of this variant as direct jumps: a walk passes some fifteen states per
  // candidate, and a dispatch per state would cost more than most of them do.
  void runStates() override;
};
