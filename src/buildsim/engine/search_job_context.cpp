#include "buildsim/engine/search_job_context.h"

#include <cassert>

#include "buildsim/engine/recursive_operation_v3.h"
#include "buildsim/engine/recursive_operation_v4.h"
#include "buildsim/engine/recursive_operation_v5.h"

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
