// Whether any build exists for the conditions of one extra-skill check: the answer a whole search
// of the check's conditions with a result limit of 1 gives (its walk, complete search and bonus
// stage together find a build exactly when one exists among the gear and decorations the job
// allows), found in less time.
//
// - A check is first tried on the builds that fitted the worker's earlier checks: their gears,
//   every empty part filled with the gear that brings the most of the checked skill (or the most
//   slots), completed with decorations for the new conditions. Gears only add levels and slots, so
//   a completion found is a build.
// - Otherwise the complete search decides, over the preparation with every candidate, and when it
//   finds nothing, the bonus stage over the same preparation with the gear that gives only skill
//   111 (the gear walk, which finds builds sooner when there are many and can search very long
//   when there are none, is left out). Both stop at the first build and skip the search for the
//   fewest decorations.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "domain/buildsim/engine/exact_decorations.h"
#include "domain/buildsim/engine/search_job_context.h"
#include "domain/buildsim/engine/worker_load.h"

// The job's own conditions as the checks of an extra-skill search use them (see setBase).
struct ExtraCheckBase {
  WorkerLoad load;
  bool made = false;
  // Its builds (all of them, or none when there are too many), its wanted skills and levels in
  // order, and its weapons.
  std::optional<std::vector<std::array<GearPtr, 7>>> builds;
  std::vector<std::int64_t> ids;
  std::vector<std::int64_t> levels;
  std::vector<GearPtr> weapons;
};

class ExtraCheckSearch {
 public:
  enum class Answer { kFits, kDoesNotFit, kCancelled };

  // The job's own conditions, which every check raises. Every build of a check's conditions holds
  // the gears of a build of these (a template standing for any gear of its slots), so once a check
  // gets to the complete search, all builds of these conditions are found (once, when there are
  // not too many) and the searches of the checks pass over every branch that can hold none of them.
  void setBase(WorkerLoad base);

  // Runs the check of `load`'s conditions (their result limit 1) on `job`, whose preparation and
  // search state it replaces. `skillId` is the checked skill (0 for a slot check): the gear that
  // fills an empty part of an earlier build is the one with the most of it.
  Answer check(SearchJobContext& job, const WorkerLoad& load, std::int64_t skillId);

  // Builds of earlier checks tried on each check, the latest first.
  static constexpr std::size_t kWitnesses = 8;

 private:
  // Whether the gears of an earlier build, as this preparation's candidates and with its empty
  // parts filled, are completed by decorations.
  bool witnessFits(SearchJobContext& job, ExactDecorations& exact, const std::array<GearPtr, 7>& gears,
                   std::int64_t skillId);
  void remember(const std::array<GearPtr, 7>& gears);

  std::deque<std::array<GearPtr, 7>> witnesses_;

  // The base conditions' builds are used when there are no more than this many.
  static constexpr std::int64_t kBaseBuilds = 2000;
  using Base = ExtraCheckBase;
  // Whether a gear gives some wanted skill of the base.
  bool givesBaseSkills(const GearData& gear) const {
    return std::any_of(gear.skills.begin(), gear.skills.end(), [&](const auto& entry) {
      return entry.second > 0 &&
             std::find(base_->ids.begin(), base_->ids.end(), entry.first) != base_->ids.end();
    });
  }
  // Finds the base's builds; false when cancelled.
  bool makeBase(const SearchJobContext& job);
  // Whether the running search of a check has its base's wanted skills first, at no lower
  // levels, and no weapon the base lacks.
  bool baseHolds(const SearchJobContext& job) const;
  std::optional<Base> base_;
};
