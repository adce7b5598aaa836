#include "buildsim/engine/search_job_context.h"

#include <cassert>

#include "buildsim/engine/recursive_operation_v3.h"
#include "buildsim/engine/recursive_operation_v4.h"
#include "buildsim/engine/recursive_operation_v5.h"

SearchRun::RatingSums SearchRun::sumRatings(const GearData& candidate,
                                            const std::array<std::size_t, 7>& emptyParts,
                                            std::size_t emptyCount) {
  RatingSums sums;
  const auto& bestSlots = candidate.slotRating.bestSlots;
  const auto& bestSkillSV = candidate.slotRating.bestSkillSV;
  for (std::size_t e = 0; e < emptyCount; ++e) {
    const std::size_t p = emptyParts[e];
    // A rating not yet filled has fewer rows: the missing ones count as 0.
    if (p < bestSlots.size()) {
      const auto& row = bestSlots[p];
      for (std::size_t k = 1; k <= 4; ++k) {
        sums.slots[k] += static_cast<double>(row[k]) - (k < 4 ? static_cast<double>(row[k + 1]) : 0.0);
      }
    }
    if (p < bestSkillSV.size()) {
      const auto& row = bestSkillSV[p];
      for (std::size_t k = 1; k <= 4; ++k) {
        sums.skills[k] += static_cast<double>(row[k]) - (k < 4 ? static_cast<double>(row[k + 1]) : 0.0);
      }
    }
  }
  return sums;
}

const SearchRun::RatingSums& SearchRun::ratingSums(unsigned emptyMask, std::size_t index,
                                                   const GearData& candidate,
                                                   const std::array<std::size_t, 7>& emptyParts,
                                                   std::size_t emptyCount) {
  auto& sums = ratingSumsByMask[emptyMask];
  auto& ready = ratingSumsReady[emptyMask];
  const std::size_t count = context.candidateCount();
  if (sums.size() != count) {
    sums.assign(count, RatingSums{});
    ready.assign(count, 0);
  }
  if (!ready[index]) {
    sums[index] = sumRatings(candidate, emptyParts, emptyCount);
    ready[index] = 1;
  }
  return sums[index];
}

SearchJobContext::SearchJobContext(std::unique_ptr<SliceClock> clock, const std::atomic<bool>* cancel)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadySliceClock>()), cancel_(cancel) {}

SearchJobContext::~SearchJobContext() = default;

RecursiveOperation& SearchJobContext::levelAt(std::int64_t depth) {
  assert(depth >= 1 && depth <= RecursiveOperation::kMaxDepth);
  const std::int64_t variant = algorithmVersion == 3 || algorithmVersion == 4 ? algorithmVersion : 5;
  if (variant != levelsVersion_) {
    for (auto& level : levels_) level.reset();
    levelsVersion_ = variant;
  }
  auto& level = levels_[static_cast<std::size_t>(depth)];
  if (!level) {
    const std::array<double, 2> none{0.0, 0.0};
    if (variant == 3) {
      level = std::make_unique<RecursiveOperationV3>(*this, depth, 0, none, 0);
    } else if (variant == 4) {
      level = std::make_unique<RecursiveOperationV4>(*this, depth, 0, none, 0);
    } else {
      level = std::make_unique<RecursiveOperationV5>(*this, depth, 0, none, 0);
    }
  }
  return *level;
}
