#include "domain/buildsim/engine/complete_search.h"

#include <algorithm>

#include "domain/buildsim/engine/search_job_context.h"

namespace {

// Talisman and weapon first: they decide the weapon-type slots.
constexpr std::array<std::size_t, 7> kPartOrder{6, 5, 0, 1, 2, 3, 4};

// Whether gear `b` can stand in for gear `a` of the same part in any build: at least its level
// of every wanted skill and of the bonus skill, every wanted skill it names, and slots that take
// whatever its slots take. Per kind: as many size-4 slots (which only reserved slots use, as the
// solver fills sizes 1-3), and of sizes 1-3 as many slots of each size or larger.
bool standsIn(const SearchContext::GearInfo& a, const SearchContext::GearInfo& b) {
  for (std::size_t i = 0; i < a.levels.size(); ++i) {
    if (b.levels[i] < a.levels[i]) return false;
  }
  if (b.bonusSkillLevel < a.bonusSkillLevel) return false;
  for (const int index : a.named) {
    if (std::find(b.named.begin(), b.named.end(), index) == b.named.end()) return false;
  }
  for (const std::size_t first : {std::size_t{1}, std::size_t{5}}) {
    if (b.cells[first + 3] < a.cells[first + 3]) return false;
    std::int64_t aLarger = 0;
    std::int64_t bLarger = 0;
    for (std::size_t size = 3; size >= 1; --size) {
      aLarger += a.cells[first + size - 1];
      bLarger += b.cells[first + size - 1];
      if (bLarger < aLarger) return false;
    }
  }
  return true;
}

}  // namespace

CompleteSearch::CompleteSearch(SearchJobContext& job) : job_(job) {
  const BuildPreparation& preparation = job_.preparation;
  const SearchContext& context = job_.searchRun().context;
  for (const std::size_t part : kPartOrder) {
    if (preparation.build.gears[part]) continue;
    parts_.push_back(part);
    std::vector<std::int64_t> all;
    for (std::size_t i = 0; i < preparation.gears.size(); ++i) {
      if (preparation.gears[i]->part == static_cast<std::int64_t>(part))
        all.push_back(static_cast<std::int64_t>(i));
    }
    // A candidate that another one stands in for adds no build the other cannot give (of two that
    // stand in for each other, the first in the list stays).
    options_.emplace_back();
    for (std::size_t a = 0; a < all.size(); ++a) {
      const auto& info = context.candidate(static_cast<std::size_t>(all[a]));
      bool covered = false;
      for (std::size_t b = 0; b < all.size() && !covered; ++b) {
        if (b == a) continue;
        const auto& other = context.candidate(static_cast<std::size_t>(all[b]));
        covered = standsIn(info, other) && (b < a || !standsIn(other, info));
      }
      if (!covered) options_.back().push_back(all[a]);
    }
  }
  // best_[d]: the most each of the parts d, d + 1, ... can add, part by part (one part's most
  // levels of a skill and most slots of a size may come from different candidates).
  const std::size_t wanted = context.wanted().size();
  best_.assign(parts_.size() + 1, Best{std::vector<std::int64_t>(wanted, 0), 0, {}});
  for (std::size_t d = parts_.size(); d-- > 0;) {
    Best partBest{std::vector<std::int64_t>(wanted, 0), 0, {}};
    for (const std::int64_t i : options_[d]) {
      const auto& info = context.candidate(static_cast<std::size_t>(i));
      for (std::size_t w = 0; w < wanted; ++w)
        partBest.levels[w] = std::max(partBest.levels[w], info.levels[w]);
      partBest.bonusLevel = std::max(partBest.bonusLevel, info.bonusSkillLevel);
      for (std::size_t c = 0; c < partBest.cells.size(); ++c) {
        partBest.cells[c] = std::max(partBest.cells[c], info.cells[c]);
      }
    }
    Best& sum = best_[d];
    for (std::size_t w = 0; w < wanted; ++w) sum.levels[w] = best_[d + 1].levels[w] + partBest.levels[w];
    sum.bonusLevel = best_[d + 1].bonusLevel + partBest.bonusLevel;
    for (std::size_t c = 0; c < sum.cells.size(); ++c)
      sum.cells[c] = best_[d + 1].cells[c] + partBest.cells[c];
  }
}

void CompleteSearch::run() {
  ++job_.counters.completeSearches;
  node(0, true);
}

bool CompleteSearch::stopped() const {
  return job_.cancelled() || job_.workerResultNum >= job_.preparation.maxResultNum;
}

bool CompleteSearch::node(std::size_t depth, bool testHere) {
  if (stopped()) return false;
  ++job_.counters.completeNodes;
  if (testHere && completeHere()) return true;
  if (depth == parts_.size() || !mayComplete(depth)) return false;

  // A state that led to no build leads to none again: nothing below it depends on which gears
  // brought it about.
  const bool caches = job_.searchCaches();
  std::uint64_t hash = 0;
  if (caches) {
    key_.clear();
    key_.add(static_cast<std::int64_t>(depth));
    job_.searchRun().context.writeNeedState(key_);
    const auto& cells = job_.searchRun().context.cells();
    for (std::size_t c = 1; c < cells.size(); ++c) key_.add(cells[c]);
    hash = key_.hash();
    if (deadStates_.find(key_, hash)) return false;
  }
  // The key is rewritten below; keep this one.
  const MemoKey key = key_;

  // No gear for this part first: a build is recorded with the fewest gears of its branch.
  bool found = node(depth + 1, false);
  const std::size_t part = parts_[depth];
  for (const std::int64_t candidate : options_[depth]) {
    if (stopped()) break;
    place(part, candidate);
    found = node(depth + 1, true) || found;
    place(part, -1);
  }
  if (caches && !found && !stopped()) deadStates_.insert(key, hash, 0);
  return found;
}

void CompleteSearch::place(std::size_t part, std::int64_t candidate) {
  auto& build = job_.preparation.build;
  auto& context = job_.searchRun().context;
  if (candidate < 0) {
    build.gears[part] = nullptr;
    context.setGear(part, nullptr);
  } else {
    build.gears[part] = job_.preparation.gears[static_cast<std::size_t>(candidate)];
    context.setGear(part, &context.candidate(static_cast<std::size_t>(candidate)));
  }
}

bool CompleteSearch::completeHere() {
  const auto& context = job_.searchRun().context;
  return job_.solveAll(context.needs(), context.cells(), [&](const std::vector<DecorSlot>& placed) {
    auto& build = job_.preparation.build;
    build.gems.clear();
    for (const auto& slot : placed) build.gems[slot.decor->gemId] += 1;
    GearBuild found = build.copy();
    found.id = job_.buildIdCounter++;
    job_.foundBuilds.push_back(std::move(found));
    ++job_.workerResultNum;
  });
}

bool CompleteSearch::mayComplete(std::size_t depth) {
  const auto& context = job_.searchRun().context;
  const Best& best = best_[depth];
  context.needsWith(best.levels, best.bonusLevel, need_);
  auto cells = context.cells();
  for (std::size_t c = 0; c < cells.size(); ++c) cells[c] += best.cells[c];
  return job_.solveAll(need_, cells, nullptr);
}
