/*
 * Holds the one search coordinator and the result filter; the coordinator is built on first use
 * from services stored beforehand. filterSkills picks results out of searchResults_ into
 * filterResults, and updateExtraSkills counts what those results still offer. applySkillFilter is
 * the full pass that clears, re-filters and notifies; the other two write only their own fields.
 */
#include "domain/buildsim/coordinator/cache_simulator.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/sdk/core/thread_stop.h"
#include "domain/buildsim/engine/worker_extra_search_cache.h"
#include "domain/buildsim/summaries/gear_build_summary.h"

namespace {

BuildSimulatorServices& pendingServices() {
  // Function-local, so setServices can run before the instance exists.
  static BuildSimulatorServices services;
  return services;
}

}  // namespace

CacheSimulator& CacheSimulator::instance() {
  static CacheSimulator simulator;
  return simulator;
}

void CacheSimulator::setServices(BuildSimulatorServices services) {
  pendingServices() = std::move(services);
}

BuildSimulator& CacheSimulator::simulator() {
  if (!coresim_) {
    // The program's end (ThreadStop::stopAll) stops the workers and joins their threads.
    static ThreadStop listed("search workers", {}, [] { instance().shutdown(); });
    coresim_ = std::make_unique<BuildSimulator>(pendingServices());
  }
  return *coresim_;
}

void CacheSimulator::shutdown() {
  coresim_.reset();
}

void CacheSimulator::applySkillFilter() {
  ++filterRevision_;
  filterResults.clear();
  applySkillFilterOnResults(searchResults_);
  simUpdate_.rebuild();
}

void CacheSimulator::applySkillFilterOnResults(const GearBuildSummaryList& results) {
  std::array<std::int64_t, 9> need{};
  std::set<std::int64_t> wantedSkills;
  for (const auto& [key, value] : filterSkills) {
    if (key < 0) {
      // Only −1 to −8 set a need; any other negative key is ignored.
      if (-key < static_cast<std::int64_t>(need.size())) need[static_cast<std::size_t>(-key)] += value;
    } else {
      wantedSkills.insert(key);
    }
  }
  for (const auto& summary : results) {
    if (!summary) continue;
    bool passes = true;
    // A build passes when cells 1 to 8 each have at least the needed free slots and every filtered
    // skill reaches its level, a missing skill counting as 0.
    for (std::size_t i = 1; i <= 8 && passes; ++i) passes = summary->emptySlots[i] >= need[i];
    for (const auto& [key, value] : filterSkills) {
      if (!passes) break;
      if (!wantedSkills.contains(key)) continue;
      const auto it = summary->skills.find(key);
      passes = value - (it == summary->skills.end() ? 0 : it->second) <= 0;
    }
    if (passes) filterResults.push_back(summary);
  }
}

std::vector<std::int64_t> CacheSimulator::updateExtraSkills(const IdMap<std::int64_t>& wanted) {
  filterExtraSkills.clear();
  extraSkillNum.clear();
  for (const auto& summary : filterResults) {
    if (!summary) continue;
    for (const std::int64_t code : summary->extraSkills(wanted)) {
      const CheckKey split = splitCheckId(code);
      addGoodSkill(split.key, split.level);
    }
  }
  std::sort(filterExtraSkills.begin(), filterExtraSkills.end());
  return filterExtraSkills;
}

void CacheSimulator::addGoodSkill(std::int64_t idPart, std::int64_t level) {
  // E.g. idPart 12 at level 9 gives 1207; each key enters the list once but is counted once per
  // offer.
  const std::int64_t key = idPart * 100 + std::min<std::int64_t>(level, 7);
  ++extraSkillNum[key];
  if (std::find(filterExtraSkills.begin(), filterExtraSkills.end(), key) == filterExtraSkills.end()) {
    filterExtraSkills.push_back(key);
  }
}
